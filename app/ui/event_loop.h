#pragma once
// The password book's event loop and the one way it ends the process.

namespace pb {

// Waits for events for the rest of the run: a close request to either
// window ends the program, typing in the editor's fields empties its
// message line, typing in the search field searches, and the end of a
// copied password's lifetime wipes it.  Never returns.
[[noreturn]] void RunEventLoop();

// Ends the process with `status` (a copied password is wiped on the way).
[[noreturn]] void EndProgram(int status);

}  // namespace pb
