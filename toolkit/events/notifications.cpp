#include "toolkit/events/notifications.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "toolkit/base/tk_string.h"
#include "toolkit/events/event_codes.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/toolbar_tooltips.h"
#include "toolkit/windows/control_class.h"
#include "toolkit/windows/gadget_registry.h"

namespace {

// An up-down control is registered 50000 above the gadget it belongs to.
constexpr int32_t kUpDownOffset = 50000;
// A code no standard control sends; list views are the only senders it is
// read from (see HandleNotification).
constexpr UINT kCodeColumnItem = static_cast<UINT>(-9);

struct ListTreeValues {
  int32_t listViewNumber = 0;
  int32_t listViewItem = 0;
  int32_t listViewSubItem = 0;
  int32_t listViewColumn = -1;
  int32_t listViewKeys = 0;
  int32_t treeViewItem = 0;
  int32_t treeViewNumber = 0;
};

ListTreeValues g_values;
// Set by column clicks, tree-view selections and tab changes; cleared by the
// next popped WM_NOTIFY.  While set, parent notifications make no event.
int32_t g_notificationPending = 0;

int32_t Exchange(int32_t& value, int32_t next) {
  const int32_t previous = value;
  value = next;
  return previous;
}

bool IsListView(HWND control) { return GADGETCLASS(control) == tk::kClassListView; }

// The gadget event a list view or tab control reports through its parent.
void SendGadgetCommand(HWND window, const NMHDR& header) {
  SendMessageA(window, WM_COMMAND, header.idFrom & 0xFFFFu, reinterpret_cast<LPARAM>(window));
}

void ListViewClick(HWND window, const NMHDR& header) {
  g_values.listViewNumber = static_cast<int32_t>(header.idFrom);
  // Tree views, tab controls, toolbars and status bars send NM_CLICK with a
  // shorter record; only a list view's record holds item, sub-item and keys.
  if (IsListView(header.hwndFrom)) {
    const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
    g_values.listViewItem = click.iItem;
    g_values.listViewSubItem = click.iSubItem;
    g_values.listViewKeys = static_cast<int32_t>(click.uKeyFlags);
  }
  SendGadgetCommand(window, header);
}

void DoubleClick(HWND window, const NMHDR& header) {
  SendMessageA(window, WM_LBUTTONDBLCLK, 0, 0);
  const int32_t number = static_cast<int32_t>(header.idFrom);
  if (IsListView(GadgetID(number))) {
    g_values.listViewNumber = number;
  }
}

void ColumnClick(HWND window, const NMHDR& header) {
  const auto& column = reinterpret_cast<const NMLISTVIEW&>(header);
  g_values.listViewNumber = static_cast<int32_t>(header.idFrom);
  g_values.listViewColumn = column.iSubItem;
  g_values.listViewItem = column.iItem;
  g_values.listViewSubItem = column.iSubItem;
  g_notificationPending = 1;
  SendGadgetCommand(window, header);
}

void TreeViewSelection(const NMHDR& header) {
  const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
  g_notificationPending = 1;
  g_values.treeViewNumber = static_cast<int32_t>(header.idFrom);
  g_values.treeViewItem = static_cast<int32_t>(reinterpret_cast<intptr_t>(change.itemNew.hItem));
}

void TooltipText(NMHDR& header) {
  auto& request = reinterpret_cast<NMTTDISPINFOA&>(header);
  // Copied straight from the toolkit string: the window procedure allocates
  // nothing that could fail here.
  const TkString text = GET_GTOOL(static_cast<int32_t>(header.idFrom));
  const size_t length = std::min(static_cast<size_t>(STRINGLENGTH(text)), sizeof request.szText - 1);
  std::memcpy(request.szText, text, length);
  request.szText[length] = '\0';
  FREESTRING(text);
}

// The window attached to the tab control's current tab (its item lParam).
HWND CurrentTabWindow(HWND tabControl) {
  const LRESULT index = SendMessageA(tabControl, TCM_GETCURSEL, 0, 0);
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  SendMessageA(tabControl, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return reinterpret_cast<HWND>(item.lParam);
}

// Code -9 carries a column and an item in a list-view record.  A record's
// length cannot be told from its header, so it is read only from list views,
// whose records are that long; from any other sender it is ignored.
void ColumnItem(const NMHDR& header) {
  if (!IsListView(header.hwndFrom)) {
    return;
  }
  const auto& record = reinterpret_cast<const NMLISTVIEW&>(header);
  g_values.listViewColumn = record.iSubItem;
  g_values.listViewItem = record.iItem;
}

}  // namespace

TK_API int32_t TK_CALL EVENTNUMBERLISTVIEW() { return Exchange(g_values.listViewNumber, 0); }
TK_API int32_t TK_CALL GETITEMLISTVIEW() { return g_values.listViewItem; }
TK_API int32_t TK_CALL GETSUBITEMLISTVIEW() { return g_values.listViewSubItem; }
TK_API int32_t TK_CALL GETCOLUMNLISTVIEW() { return Exchange(g_values.listViewColumn, -1); }
TK_API int32_t TK_CALL FLAGKEYLISTVIEW() { return g_values.listViewKeys; }
TK_API int32_t TK_CALL GETITEMTREEVIEW() { return g_values.treeViewItem; }
TK_API int32_t TK_CALL EVENTNUMBERTREEVIEW() { return Exchange(g_values.treeViewNumber, 0); }

namespace tk {

void HandleNotification(HWND window, LPARAM record) {
  // Any program may send a WM_NOTIFY without a record; there is nothing to
  // read then, and the entry is still recorded.
  if (record == 0) {
    return;
  }
  auto& header = *reinterpret_cast<NMHDR*>(record);
  switch (header.code) {
    case NM_CLICK:
      ListViewClick(window, header);
      break;
    case NM_DBLCLK:
      DoubleClick(window, header);
      break;
    case LVN_COLUMNCLICK:
      ColumnClick(window, header);
      break;
    case TVN_SELCHANGEDA:
      TreeViewSelection(header);
      break;
    case TTN_GETDISPINFOA:
      TooltipText(header);
      break;
    case TCN_SELCHANGE:
      ShowWindow(CurrentTabWindow(header.hwndFrom), SW_SHOWNORMAL);
      g_notificationPending = 1;
      SendGadgetCommand(window, header);
      break;
    case TCN_SELCHANGING:
      // Asked before the switch, so the current tab is the one being left.
      ShowWindow(CurrentTabWindow(header.hwndFrom), SW_HIDE);
      break;
    case kCodeColumnItem:
      ColumnItem(header);
      break;
    default:
      break;
  }
}

int32_t TranslateNotifyEntry(const StackEntry& entry) {
  g_notificationPending = 0;
  EventValues& values = Events();
  values.numberToolbar = -1;
  const int32_t id = LowWord(entry.wParam);
  const int32_t senderClass = GADGETCLASS(GadgetID(id));
  const bool reportsThroughNotify = senderClass == tk::kClassTrackbar || senderClass == tk::kClassDateTimePicker ||
                                    senderClass == tk::kClassMonthCalendar || senderClass == tk::kClassStatic ||
                                    GADGETCLASS(GadgetID(id + kUpDownOffset)) == tk::kClassUpDown;
  if (!reportsThroughNotify) {
    return 0;
  }
  // The lParam was the address of the notification record, which is gone by
  // now; it is handed on as a number and never read through.
  values.window = entry.lParam;
  values.number = id;
  return tk::kEventGadget;
}

int32_t TranslateParentNotifyEntry(const StackEntry& entry) {
  const int32_t event = LowWord(entry.wParam);
  const bool buttonDown = event == WM_LBUTTONDOWN || event == WM_RBUTTONDOWN || event == WM_MBUTTONDOWN;
  if (g_notificationPending != 0 || !buttonDown) {
    return 0;
  }
  Events().mouseX = LowWord(static_cast<uint32_t>(entry.lParam));
  Events().mouseY = HighWord(static_cast<uint32_t>(entry.lParam));
  return event;
}

}  // namespace tk
