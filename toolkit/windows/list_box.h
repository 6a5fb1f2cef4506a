#pragma once
// List box gadget operations, one message each.  Positions are 0-based;
// -1 means none or the end.  A number that names no list box (no control,
// or another kind such as an edit field) yields -1 (LB_ERR) from the row
// operations and "" from GetListBoxText: it is never sent a list box message.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/base/win.h"

// The selected row, or -1 (LB_ERR) when none is selected.
TK_API int32_t TK_CALL GetItemListBox(int32_t number);
// Selects row `index` (-1 clears the selection); LB_SETCURSEL's result.
TK_API int32_t TK_CALL SetItemListBox(int32_t number, int32_t index);
// The whole text of row `index`; "" when there is no such row or no memory for it.
TK_API TkString TK_CALL GetListBoxText(int32_t number, int32_t index);
// Inserts `text` (" " when empty) at `index` (-1: the end), never sorted;
// the row it went to, or LB_ERR / LB_ERRSPACE.
TK_API int32_t TK_CALL AddListBoxItem(int32_t number, const char* text, int32_t index);
// Deletes row `index`; the number of rows left, or LB_ERR.
TK_API int32_t TK_CALL DeleteListBoxItem(int32_t number, int32_t index);
// GetListBoxText in UTF-8; "" as GetListBoxText.
TK_API TkString TK_CALL GetListBoxTextUTF8(int32_t number, int32_t index);
// AddListBoxItem for a UTF-8 text; also LB_ERR when the text is not UTF-8.
TK_API int32_t TK_CALL AddListBoxItemUTF8(int32_t number, const char* text, int32_t index);
