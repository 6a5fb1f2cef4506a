#pragma once
// The bounded message pump of every test and of the benchmark's harness:
// wait for a condition with a deadline, never sleep.

#include <chrono>
#include <functional>

namespace tktest {

using namespace std::chrono_literals;

// Dispatches the thread's messages until `condition` holds (true) or the
// deadline passes (false).  The condition is checked after every flush of
// the queue and at least every 10 ms, so it may also watch another process
// or the X server, which send this thread no message.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 5000ms);

// Dispatches every message that is waiting now; does not wait for more.
void FlushMessages();

// Takes every pending entry off the toolkit's event stack through WAITEVENT
// (which pops without fetching while entries are pending).
void DrainEventStack();

// Flushes the queue and drains the event stack until both are empty (at most
// 100 rounds), so a test starts from a quiet thread.
void Settle();

}  // namespace tktest
