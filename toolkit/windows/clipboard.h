#pragma once
// Putting a text on the clipboard.

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// Replaces the clipboard with `text` as CF_TEXT (a block of its bytes and
// a zero byte, owned by the clipboard afterwards); the block's handle, or
// 0 when the clipboard could not be opened or refused the data (the block
// is then freed).
TK_API HANDLE TK_CALL SETCLIPBOARDTEXT(const char* text);
