#pragma once
// Where the program's DLLs may come from: the system folder, and for
// libgcrypt's two DLLs the program's own folder (app/book/lock), never the
// working folder or the path, where anyone who can put a file there could
// have the program run it.

namespace pb {

// Makes the system folder the only place a DLL is looked for by its bare
// name (SetDefaultDllDirectories); on a Windows without it, at least takes
// the working folder out of the search (SetDllDirectoryA("")).  Called
// first thing at start.
void RestrictDllSearch();

}  // namespace pb
