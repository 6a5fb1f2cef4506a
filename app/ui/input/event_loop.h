#pragma once
// The password book's event loop.

namespace pb {

// Waits for events for the rest of the run: a close request to either
// window ends the program, and each control's notification goes to its
// window's input handler (RouteInput).  Never returns.
[[noreturn]] void RunEventLoop();

}  // namespace pb
