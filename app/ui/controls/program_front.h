#pragma once
// Whether the user works in the program: what the program does on its own
// (a lock by time or by the session) may move the front and the keyboard
// among its own windows, never take them from another program.

namespace pb {

// True when the window in front is one of the program's.
bool ProgramHasTheFront();

}  // namespace pb
