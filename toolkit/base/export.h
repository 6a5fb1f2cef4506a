#pragma once
// The toolkit's exported surface.
//
// Every toolkit operation is exported from PasswordBook.exe, and from
// PasswordBookToolkit.dll for other programs (include/password_book_toolkit.h
// is their header), under its own name, undecorated, with one calling
// convention: __stdcall, the convention of the Win32 API itself.  It is
// also what a window procedure must use, so FBGUIWINPROC and the callbacks
// share it with every other operation.  The
// linker is told to drop the "@N" decoration (--kill-at), so a caller finds
// each operation with GetProcAddress(module, "OpenWindow") and the like.
//
// Strings handed out by the toolkit are TkString values (see tk_string.h):
// a pointer to the first byte of a zero-terminated byte buffer whose length
// is stored in front of it, so texts holding zero bytes keep their length.
// The caller owns each one and releases it with FREESTRING.
//
// On a non-Windows host (the native sanitizer build of the lists and the
// codec) the same declarations compile as plain C++ functions.

#ifdef _WIN32
#define TK_CALL __stdcall
#define TK_API extern "C" __declspec(dllexport)
#else
#define TK_CALL
#define TK_API extern "C"
#endif
