#pragma once
// Waiting for what a user would see, with a deadline: the harness polls a
// condition instead of sleeping a fixed time.

#include <chrono>
#include <functional>

namespace e2e {

using namespace std::chrono_literals;

// Polls `condition` every few milliseconds (the harness's own messages are
// dispatched meanwhile) until it holds (true) or the deadline passes.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = 5000ms);

}  // namespace e2e
