// List views through a toolkit window: clicks, double clicks and column
// clicks leave event values and gadget events; code -9 is read only from
// list views.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/notifications.h"
#include "toolkit/events/tests/notification_fixture.h"

namespace {

using tktest::MessageRow;

// Clicks a real report-style list view, or sends the window notification records built by hand,
// and checks what is left behind in two places. One is the event stack, where a click adds its
// WM_NOTIFY and then a WM_COMMAND that pops as a gadget event. The other is the set of list-view
// values, which are stored when the notification is handled and outlast the pops; the number and
// the column reset when read, while item, sub-item and key flags stay. Column clicks also hold
// back parent notifications until their WM_NOTIFY has been popped.
constexpr int32_t kListView = 610;

class ListViewTest : public NotificationTest {
 protected:
  void SetUp() override {
    NotificationTest::SetUp();
    list_ = Gadget(WC_LISTVIEWA, LVS_REPORT | LVS_SHOWSELALWAYS, kListView, 400, 300);
    const char* headings[] = {"Login", "Password", "Note"};
    for (int column = 0; column < 3; ++column) {
      LVCOLUMNA description{};
      description.mask = LVCF_TEXT | LVCF_WIDTH;
      description.cx = 100;
      description.pszText = const_cast<char*>(headings[column]);
      SendMessageA(list_, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&description));
    }
    for (int row = 0; row < 4; ++row) {
      char text[] = "row";
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      item.pszText = text;
      SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
      // The same structure serves for the second column: LVM_SETITEMTEXTA takes the row from
      // wParam and only the sub-item and text from the structure. The third column stays empty.
      item.iSubItem = 1;
      SendMessageA(list_, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
    // Comes last so that notifications caused by filling the list stay out of the log.
    StartLogging();
  }

  // The centre of a sub-item's cell, in list-view client coordinates.
  POINT CellCentre(int row, int column) const {
    // LVM_GETSUBITEMRECT reads its input from the rectangle, the sub-item index in top and the
    // kind of bounds in left, and then overwrites it with the answer. Both must be set before the
    // call.
    RECT cell{};
    cell.top = column;
    cell.left = LVIR_BOUNDS;
    SendMessageA(list_, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
    // The 100 must match the column width given in SetUp. With three such columns starting at 0,
    // the rectangle ends at 300 and its centre, 150, would lie in column 1; cut to 100, the centre
    // is 50.
    if (column == 0) cell.right = cell.left + 100;  // sub-item 0's rectangle spans the whole row
    return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  }

  HWND list_ = nullptr;
};

// Wine: the list view reports NM_CLICK when it gets the button-up, so the two
// sent messages make a whole click.  On Windows the button-down runs a
// drag-detection loop that waits for real input; there the real click in
// the desktop test is the one to rely on.
TEST_F(ListViewTest, ClickGivesGadgetEventAboveTheNotificationThenValuesOnce) {
  const POINT at = CellCentre(2, 1);
  SendMessageA(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(list_, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  FREECALLBACK(0);

  const MessageRow clickAndCommand[] = {
      {WM_NOTIFY, kListView, Code(NM_CLICK)},
      {WM_COMMAND, kListView, reinterpret_cast<LPARAM>(window_.get())},
  };
  const auto& log = g_notifyLog.Rows();
  // The click need not be the first row, as the list view may report item changes before it, so
  // the checks start from wherever NM_CLICK was logged.
  const auto click = std::find_if(log.begin(), log.end(), [](const MessageRow& row) {
    return row.message == WM_NOTIFY && row.lParam == Code(NM_CLICK);
  });
  ASSERT_NE(click, log.end()) << "no NM_CLICK reached the window:\n" << tktest::DumpSequence(log);
  EXPECT_TRUE(tktest::OkSequence(std::span(click, std::min(click + 2, log.end())), clickAndCommand))
      << "the click's WM_COMMAND must follow its NM_CLICK at once";
  // Counts the rows newer than the command, each of which left one entry above it. With 7 rows and
  // the click at index 3, 7 - 3 - 2 = 2 entries have to be popped before the command is on top.
  const size_t afterCommand = static_cast<size_t>(log.end() - click) - 2;

  // Whatever the list view reported after the click lies above; then the
  // command, then the click's notification.
  for (size_t i = 0; i < afterCommand; ++i) WAITEVENT();
  EXPECT_EQ(WAITEVENT(), 1025);
  EXPECT_EQ(EVENTNUMBER(), kListView);
  EXPECT_EQ(EVENTHWND(), tk::HandleValue(window_));
  EXPECT_EQ(WAITEVENT(), 0) << "a list view's notification makes no event of its own";
  EXPECT_EQ(EVENTWPARAM(), kListView) << "that entry is the click's WM_NOTIFY";
  EXPECT_EQ(EVENTNUMBERTOOLBAR(), -1);

  // These values come from the handling of NM_CLICK, and the pops above have not cleared them.
  // They must match the cell that was clicked, row 2 and column 1.
  EXPECT_EQ(EVENTNUMBERLISTVIEW(), kListView);
  EXPECT_EQ(EVENTNUMBERLISTVIEW(), 0) << "reading resets it";
  EXPECT_EQ(GETITEMLISTVIEW(), 2);
  EXPECT_EQ(GETSUBITEMLISTVIEW(), 1);
  EXPECT_EQ(FLAGKEYLISTVIEW(), 0) << "no modifier key was held";
  EXPECT_EQ(GETITEMLISTVIEW(), 2) << "item values are not reset by reading";
}

TEST_F(ListViewTest, DoubleClickRecordsAButtonDoubleClickAndTheNumber) {
  const POINT at = CellCentre(1, 0);
  SendMessageA(list_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(list_, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  FREECALLBACK(0);
  const auto& log = g_notifyLog.Rows();
  ASSERT_TRUE(std::any_of(log.begin(), log.end(), [](const MessageRow& row) {
    return row.lParam == Code(NM_DBLCLK);
  })) << tktest::DumpSequence(log);
  EXPECT_EQ(EVENTNUMBERLISTVIEW(), kListView);
  bool sawDoubleClick = false;
  // Other entries may lie above or below the one sought, so the whole stack is searched. Code and
  // both parameters must match, and the window and mouse values are checked at once, before the
  // next pop replaces them.
  while (tk::StackTop() > 0) {
    if (WAITEVENT() == 515 && EVENTWPARAM() == 0 && EVENTLPARAM() == 0) {
      sawDoubleClick = true;
      EXPECT_EQ(EVENTHWND(), 0);
      EXPECT_EQ(MOUSEX(), 0);
      EXPECT_EQ(MOUSEY(), 0);
    }
  }
  EXPECT_TRUE(sawDoubleClick) << "NM_DBLCLK must record WM_LBUTTONDBLCLK(0, 0)";
}

TEST_F(ListViewTest, ColumnClickReadsOnceAndHoldsBackParentNotifications) {
  // Column 0 is a real column, so "none" has to be -1 and not 0.
  EXPECT_EQ(GETCOLUMNLISTVIEW(), -1) << "no column click yet";
  HWND header = reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  RECT column{};
  // The click goes to the header, a child window of the list view, so the rectangle must be in the
  // header's own coordinates. The list view turns the click into LVN_COLUMNCLICK for its parent.
  SendMessageA(header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&column));
  const LPARAM at = MAKELPARAM((column.left + column.right) / 2, (column.top + column.bottom) / 2);
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(header, WM_LBUTTONUP, 0, at);
  FREECALLBACK(0);
  const MessageRow expected[] = {
      {WM_NOTIFY, kListView, Code(LVN_COLUMNCLICK)},
      {WM_COMMAND, kListView, reinterpret_cast<LPARAM>(window_.get())},
      // Wine's list view then forwards the header's own click (idFrom 0).
      {WM_NOTIFY, 0, Code(HDN_ITEMCLICKA), tktest::kOptional},
  };
  ASSERT_TRUE(tktest::OkSequence(g_notifyLog.Rows(), expected));
  // The sequence passes with two or three rows. Three means the optional header notification
  // arrived and left one more entry to pop before the gadget event.
  const bool forwarded = g_notifyLog.Rows().size() == 3;

  // From the top, the stack now holds this parent notification, the forwarded header notification
  // if there was one, the command and the column click's WM_NOTIFY. The flag is cleared only by
  // popping the last of these.
  SendMessageA(window_, WM_PARENTNOTIFY, WM_LBUTTONDOWN, MAKELPARAM(3, 4));
  EXPECT_EQ(WAITEVENT(), 0) << "a parent notification while the column click is pending";
  if (forwarded) {
    EXPECT_EQ(WAITEVENT(), 0) << "the forwarded header notification";
  }
  EXPECT_EQ(WAITEVENT(), 1025);
  EXPECT_EQ(EVENTNUMBER(), kListView);
  EXPECT_EQ(WAITEVENT(), 0) << "the column click's WM_NOTIFY, which clears the pending flag";
  SendMessageA(window_, WM_PARENTNOTIFY, WM_RBUTTONDOWN, MAKELPARAM(3, 4));
  EXPECT_EQ(WAITEVENT(), 516) << "parent notifications count again";
  EXPECT_EQ(MOUSEX(), 3);
  EXPECT_EQ(MOUSEY(), 4);

  // Read after all the pops, and still the column clicked: popping entries does not touch it.
  EXPECT_EQ(GETCOLUMNLISTVIEW(), 2);
  EXPECT_EQ(GETCOLUMNLISTVIEW(), -1) << "reading resets it to -1";
  EXPECT_EQ(EVENTNUMBERLISTVIEW(), kListView);
  EXPECT_EQ(GETITEMLISTVIEW(), -1) << "a column click names no item";
  EXPECT_EQ(GETSUBITEMLISTVIEW(), 2);
}

// Builds a notification record as the control would send it.
template <typename Record>
Record Notification(HWND from, UINT_PTR id, int code) {
  // Each record type used here starts with an NMHDR, so the header can be written through the
  // cast. All other fields start at zero, and the caller fills in those its test needs.
  Record record{};
  reinterpret_cast<NMHDR&>(record) = NMHDR{from, id, static_cast<UINT>(code)};
  return record;
}

TEST_F(ListViewTest, CodeMinusNineIsReadOnlyFromListViews) {
  auto fromList = Notification<NMLISTVIEW>(list_, kListView, -9);
  fromList.iItem = 3;
  fromList.iSubItem = 2;
  SendMessageA(window_, WM_NOTIFY, kListView, reinterpret_cast<LPARAM>(&fromList));
  // For this code the column is taken from iSubItem, here 2, and the item from iItem, here 3.
  // Reading the column resets it to -1, which the second half of the test relies on.
  EXPECT_EQ(GETCOLUMNLISTVIEW(), 2);
  EXPECT_EQ(GETITEMLISTVIEW(), 3);

  // From anything else only the header can be relied on: ignored.
  HWND edit = Gadget("EDIT", 0, 611, 50, 20);
  // A plain NMHDR has no item fields, so taking them from it would read past the end of the
  // record. The column must therefore still be -1 and the item still 3 afterwards.
  auto headerOnly = Notification<NMHDR>(edit, 611, -9);
  SendMessageA(window_, WM_NOTIFY, 611, reinterpret_cast<LPARAM>(&headerOnly));
  EXPECT_EQ(GETCOLUMNLISTVIEW(), -1);
  EXPECT_EQ(GETITEMLISTVIEW(), 3);
  FREECALLBACK(0);
  // The log covers both records, so this holds for the list view as well as for the edit field.
  for (const MessageRow& row : g_notifyLog.Rows()) {
    EXPECT_NE(row.message, static_cast<UINT>(WM_COMMAND)) << "code -9 sends nothing";
  }
}

TEST_F(ListViewTest, ClickFromAnotherControlKeepsTheItemValues) {
  auto fromList = Notification<NMITEMACTIVATE>(list_, kListView, NM_CLICK);
  fromList.iItem = 1;
  fromList.iSubItem = 2;
  // LVKF_SHIFT is 4 and LVKF_CONTROL is 2, so the flags read back as 6, a value that zeroed or
  // partly copied data would not give.
  fromList.uKeyFlags = LVKF_SHIFT | LVKF_CONTROL;
  SendMessageA(window_, WM_NOTIFY, kListView, reinterpret_cast<LPARAM>(&fromList));
  EXPECT_EQ(FLAGKEYLISTVIEW(), LVKF_SHIFT | LVKF_CONTROL);

  HWND tree = Gadget(WC_TREEVIEWA, 0, 612, 100, 100);
  auto fromTree = Notification<NMHDR>(tree, 612, NM_CLICK);
  // Only the number changes, from 610 to 612. Item 1, sub-item 2 and the flags of the earlier
  // list-view click stay, so a caller cannot tell from them alone which control was clicked.
  SendMessageA(window_, WM_NOTIFY, 612, reinterpret_cast<LPARAM>(&fromTree));
  EXPECT_EQ(EVENTNUMBERLISTVIEW(), 612) << "the sender's identifier, whatever it is";
  EXPECT_EQ(GETITEMLISTVIEW(), 1) << "a header-only record leaves the item values";
  EXPECT_EQ(GETSUBITEMLISTVIEW(), 2);
  EXPECT_EQ(FLAGKEYLISTVIEW(), LVKF_SHIFT | LVKF_CONTROL);
  // The newest entry is the command for the tree's click; those of the list view's click lie
  // further down.
  EXPECT_EQ(WAITEVENT(), 1025) << "and the gadget event as for a list view";
  EXPECT_EQ(EVENTNUMBER(), 612);
}

}  // namespace
