#pragma once
// Bounded message pumps for GUI tests: wait for a condition, never sleep.

#include <chrono>
#include <functional>

namespace tktest {

using namespace std::chrono_literals;

// Dispatches the thread's messages until `condition` holds (true) or the
// deadline passes (false).  The condition is checked before every wait.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 2000ms);

// Dispatches every message that is waiting now; does not wait for more.
void FlushMessages();

// Takes every pending entry off the toolkit's event stack through WAITEVENT
// (which pops without fetching while entries are pending).
void DrainEventStack();

// Flushes the queue and drains the event stack until both are empty (at most
// 100 rounds), so a test starts from a quiet thread.
void Settle();

}  // namespace tktest
