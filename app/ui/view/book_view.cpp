#include "app/ui/view/book_view.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/book/search.h"
#include "app/book/undo_history.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/start/message_lines.h"
#include "app/ui/view/failure_messages.h"
#include "app/ui/view/merge_view.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/base/win.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/list_box.h"

namespace pb {

namespace {

// What the user is told when the undo of `login` is refused.
std::string UndoRefusalText(const std::string& login) {
  return "The entry \"" + login +
         "\" cannot come back: another entry holds that text now, and two equal logins "
         "would be mistaken for each other.\n\nNothing older can be undone in this run.";
}

}  // namespace

void ShowBookRows() {
  // The list box answers LB_ERRSPACE when it has no room for the row.
  const int32_t shown = VisitLogins([](std::string_view login) {
    return AddListBoxItem(kLoginList, login.empty() ? "" : login.data(), -1) >= 0;
  });
  if (shown == EntryCount()) return;
  DropEntriesFrom(shown);
  MarkRecordFileUnread(ERROR_NOT_ENOUGH_MEMORY);
}

namespace {

// The one refusal of a login that would repeat a stored text, for an add
// and a replace alike.
BookChange RefuseKnownLogin() {
  SetGadgetText(kMessageLine, "This username already exists!");
  Beep(5000, 500);
  return BookChange::kRefused;
}

// A row the list box has no room for (LB_ERRSPACE): the entry is not stored
// either, since the list would no longer mirror the book.
BookChange RefuseFullList() {
  SetGadgetText(kMessageLine, kListFullText);
  MessageBeep(MB_ICONWARNING);
  return BookChange::kRefused;
}

// The change the book made, with a failed save told to the user.
BookChange Told(const BookChange& change) {
  ShowMergedBook(change.save);
  ReportBookChange(change);
  return change;
}

}  // namespace

BookChange AddShownEntry(const char* login, const char* password) {
  if (IsStoredText(login)) return RefuseKnownLogin();
  if (AddListBoxItem(kLoginList, login, -1) < 0) return RefuseFullList();
  return Told(AddEntry(login, password));
}

BookChange ReplaceSelectedEntry(const char* login, const char* password) {
  const int32_t row = GetItemListBox(kLoginList);
  if (!HoldsRow(row)) return BookChange::kRefused;
  // Keeping the row's own login is no repeat, even where a record file
  // holds that text twice.
  if (FindLogin(row) != tk::TextOf(login) && IsStoredTextExceptRow(login, row)) {
    return RefuseKnownLogin();
  }
  // The new row goes in above the old one, which is then removed; the
  // selection goes with the old row.  Without room for the new row the old
  // one stays, and so does the row below it.
  if (AddListBoxItem(kLoginList, login, row) < 0) return RefuseFullList();
  DeleteListBoxItem(kLoginList, row + 1);
  return Told(ReplaceEntryUndoably(row, login, password));
}

BookChange DeleteSelectedEntry() {
  const int32_t row = GetItemListBox(kLoginList);
  if (!HoldsRow(row)) return BookChange::kRefused;
  DeleteListBoxItem(kLoginList, row);
  return Told(DeleteEntryUndoably(row));
}

void UndoShownChange() {
  const UndoStep* const step = LastUndoStep();
  if (step == nullptr) return;
  if (UndoRepeatsALogin()) {
    const std::string text = UndoRefusalText(step->login);
    if (UndoLastChange() == BookChange::kRefused) {
      MessageBoxA(App().mainWindow, MessageBoxLines(text).c_str(), "Password Book",
                  MB_OK | MB_ICONWARNING);
    }
    return;
  }
  const int32_t row = step->row;
  AddListBoxItem(kLoginList, step->login.c_str(), row);
  // A replace's new row, pushed down by the old one's return, goes.
  if (step->kind == UndoKind::kReplaced) DeleteListBoxItem(kLoginList, row + 1);
  // Selected, the row is scrolled into sight: the user sees what came back.
  SetItemListBox(kLoginList, row);
  Told(UndoLastChange());
}

namespace {

// The row whose login is `login`, or -1.
int32_t RowOfLogin(std::string_view login) {
  const int32_t row = VisitLogins([login](std::string_view shown) { return shown != login; });
  return row < EntryCount() ? row : -1;
}

void ShowRowsAgain() {
  const int32_t selected = GetItemListBox(kLoginList);
  std::string login;
  if (selected >= 0) login = tk::TakeString(GetListBoxText(kLoginList, selected));
  SendMessageA(GadgetID(kLoginList), LB_RESETCONTENT, 0, 0);
  ShowBookRows();
  if (selected >= 0) SetItemListBox(kLoginList, RowOfLogin(login));
}

}  // namespace

void ShowMergedBook(const SaveOutcome& outcome) {
  if (!outcome.merged && outcome.mergeCopies.empty()) return;
  ShowRowsAgain();
  const bool forgotten = UndoStepCount() > 0;
  ForgetUndoSteps();
  ReportMerge(forgotten, outcome);
}

void SearchLogins() {
  const std::string query = tk::TakeString(GetGadgetText(kSearchField, 1));
  // Without a match no row stays selected: Delete, Edit and the copies
  // would act on an earlier hit the user may not even see.
  SetItemListBox(kLoginList, SearchRow(RecordBook(), query.c_str()).value_or(-1));
}

}  // namespace pb
