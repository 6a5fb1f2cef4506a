#pragma once
// What toolkit windows do with the notifications of common controls (list
// views, tree views, tab controls, toolbar tooltips), and the event values
// list-view clicks and tree-view selections leave behind.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"
#include "toolkit/events/event_stack.h"

// idFrom of the last list-view click, double click or column click; reading it resets it to 0.
TK_API int32_t TK_CALL EVENTNUMBERLISTVIEW();
// Item of the last list-view click or column click.
TK_API int32_t TK_CALL GETITEMLISTVIEW();
// Sub-item of the last list-view click or column click.
TK_API int32_t TK_CALL GETSUBITEMLISTVIEW();
// Column of the last column click, -1 for none; reading it resets it to -1.
TK_API int32_t TK_CALL GETCOLUMNLISTVIEW();
// Modifier keys (LVKF_ALT 1, LVKF_CONTROL 2, LVKF_SHIFT 4) held at the last list-view click.
TK_API int32_t TK_CALL FLAGKEYLISTVIEW();
// Handle of the item the last tree-view selection change selected.
TK_API int32_t TK_CALL GETITEMTREEVIEW();
// idFrom of the last tree view whose selection changed; reading it resets it to 0.
TK_API int32_t TK_CALL EVENTNUMBERTREEVIEW();

namespace tk {

// Runs in the window procedure after the WM_NOTIFY was recorded; record is
// the sender's notification record (its lParam).
void HandleNotification(HWND window, LPARAM record);

// Event code of a popped WM_NOTIFY entry (1025 for the controls that report
// through it, else 0); clears the notification-pending flag.
int32_t TranslateNotifyEntry(const StackEntry& entry);

// Event code of a popped WM_PARENTNOTIFY entry: the button-down message it
// reports, with the cursor position, unless a notification is pending.
int32_t TranslateParentNotifyEntry(const StackEntry& entry);

}  // namespace tk
