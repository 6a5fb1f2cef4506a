#include "app/book/search.h"

#include <string>

#include "app/book/book_gadgets.h"
#include "app/book/record_book.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/base/win.h"
#include "toolkit/lists/list_typed.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/list_box.h"

namespace {

// Lower-cases the text in place with the ANSI mapping of the user's
// language.  CharLowerA takes a pointer whose high word is zero for a single
// character, never the case for a string's buffer.
void Lower(std::string& text) { CharLowerA(text.data()); }

}  // namespace

std::optional<int32_t> SearchRow(TkList* book, const char* query) {
  std::string wanted(tk::TextOf(query));
  if (wanted.empty()) return -1;
  // Lowering a lowered text changes nothing more, so the query is lowered
  // once for the whole walk.
  Lower(wanted);
  // One walk through the book, logins and passwords alike in position
  // order: the first element that holds the query wins.
  int32_t position = 1;
  for (TkElement* element = FIRSTELEMENT(book); element != nullptr;
       element = NEXTELEMENT(book), ++position) {
    std::string text = tk::TakeString(GETLIST_S(book));
    Lower(text);
    // Positions 2r+1 (login) and 2r+2 (password) both belong to row r.
    if (text.find(wanted) != std::string::npos) return (position - 1) / 2;
  }
  return std::nullopt;
}

void SearchLogins() {
  const std::string query = tk::TakeString(GetGadgetText(pb::kSearchFieldGadget, 1));
  if (const std::optional<int32_t> row = SearchRow(RecordBook(), query.c_str())) {
    SetItemListBox(pb::kLoginListGadget, *row);
  }
}
