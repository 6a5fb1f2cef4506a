#include "app/book/record_book.h"

#include <string_view>

#include "app/book/book_gadgets.h"
#include "app/book/record_file.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/base/win.h"
#include "toolkit/lists/list_typed.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/list_box.h"

namespace {

// Kept for the whole run and never released: the book lives as long as the
// program.
TkList* g_book = nullptr;

// Row r's entry is addressed by the row itself (login at 2r+1, password at
// 2r+2), never by looking its text up: a text may repeat in the book (a
// record file or a replace can make a login equal an earlier login or
// password), and a lookup would then land on another entry and shift the
// pairing of every later one.
int32_t LoginPosition(int32_t row) { return 2 * row + 1; }
int32_t PasswordPosition(int32_t row) { return 2 * row + 2; }

// True when `row` names an entry the book holds, so that nothing past the
// last element is ever read or written.
bool HoldsRow(int32_t row) {
  if (row < 0) return false;
  return 2 * static_cast<int64_t>(row) + 2 <= SIZELIST(g_book);
}

}  // namespace

void CreateRecordBook() {
  g_book = NEWLIST();
  pb::RecordFileWatch() = {};
}

TkList* RecordBook() { return g_book; }

int IsNewLogin(const char* login) {
  const std::string_view wanted = tk::TextOf(login);
  // Passwords count too: a login may equal no stored text at all, so that
  // every text added through the editor is the first of its kind.
  for (TkElement* element = FIRSTELEMENT(g_book); element != nullptr;
       element = NEXTELEMENT(g_book)) {
    if (tk::TakeString(GETLIST_S(g_book)) == wanted) {
      SetGadgetText(pb::kMessageLineGadget, "This username already exists!");
      Beep(5000, 500);
      return 0;
    }
  }
  return 1;
}

void AddEntry(const char* login, const char* password) {
  ADDELEMENT_S(g_book, login);
  ADDELEMENT_S(g_book, password);
  AddListBoxItem(pb::kLoginListGadget, login, -1);
  SaveRecordFile();
}

void ReplaceSelectedEntry(const char* login, const char* password) {
  const int32_t row = GetItemListBox(pb::kLoginListGadget);
  if (!HoldsRow(row)) return;
  // Reading the login makes it the current element; its password follows.
  FREESTRING(GETVALUEELEMENT_S(g_book, LoginPosition(row)));
  SETLIST_S(g_book, login);
  NEXTELEMENT(g_book);
  SETLIST_S(g_book, password);
  // The new row goes in above the old one, which is then removed; the
  // selection goes with the old row.
  AddListBoxItem(pb::kLoginListGadget, login, row);
  DeleteListBoxItem(pb::kLoginListGadget, row + 1);
  SaveRecordFile();
}

void DeleteSelectedEntry() {
  const int32_t row = GetItemListBox(pb::kLoginListGadget);
  if (!HoldsRow(row)) return;
  DeleteListBoxItem(pb::kLoginListGadget, row);
  // The password moves into the login's position when the login goes.
  DELETEELEMENT(g_book, LoginPosition(row));
  DELETEELEMENT(g_book, LoginPosition(row));
  SaveRecordFile();
}

std::optional<std::string> FindPassword(int32_t row) {
  if (!HoldsRow(row)) return std::nullopt;
  return tk::TakeString(GETVALUEELEMENT_S(g_book, PasswordPosition(row)));
}
