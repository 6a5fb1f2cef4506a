#include "app/book/search.h"

#include <array>
#include <string>

#include "app/book/book_gadgets.h"
#include "app/book/record_book.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/base/win.h"
#include "toolkit/lists/list_typed.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/list_box.h"

namespace {

// CharLowerA's mapping, made once per process.  In a single-byte ANSI code
// page every byte is one character and is lowered on its own, so a table of
// the 256 byte values gives CharLowerA's result for a whole text without its
// round trip through UTF-16 for every text.  A multi-byte code page pairs
// bytes into characters; there each text goes through CharLowerA itself.
class Lowering {
 public:
  Lowering() {
    CPINFO info{};
    by_table_ = GetCPInfo(CP_ACP, &info) != 0 && info.MaxCharSize == 1;
    if (!by_table_) return;
    for (size_t byte = 0; byte < table_.size(); ++byte) {
      table_[byte] = static_cast<char>(byte);
      // Zero ends every text and is never lowered.
      if (byte != 0) CharLowerBuffA(&table_[byte], 1);
    }
  }

  void Lower(std::string_view text, std::string& lowered) const {
    lowered.assign(text);
    if (by_table_) {
      for (char& byte : lowered) byte = table_[static_cast<unsigned char>(byte)];
    } else {
      // CharLowerA takes a pointer whose high word is zero for a single
      // character, never the case for a string's buffer.
      CharLowerA(lowered.data());
    }
  }

 private:
  bool by_table_ = false;
  std::array<char, 256> table_{};
};

const Lowering& TheLowering() {
  static const Lowering lowering;
  return lowering;
}

}  // namespace

void LowerForSearch(std::string_view text, std::string& lowered) { TheLowering().Lower(text, lowered); }

std::optional<int32_t> SearchRow(TkList* book, const char* query) {
  std::string wanted;
  // Lowering a lowered text changes nothing more, so the query is lowered
  // once for the whole walk.
  LowerForSearch(tk::TextOf(query), wanted);
  if (wanted.empty()) return -1;
  // One walk through the book, logins and passwords alike in position
  // order: the first element that holds the query wins.  Each element is
  // read in place and lowered into the same buffer, which grows to the
  // longest element and is then only overwritten.
  std::string lowered;
  int32_t position = 1;
  for (TkElement* element = FIRSTELEMENT(book); element != nullptr;
       element = NEXTELEMENT(book), ++position) {
    LowerForSearch(tk::StringValueOf(element), lowered);
    // Positions 2r+1 (login) and 2r+2 (password) both belong to row r.
    if (lowered.find(wanted) != std::string::npos) return (position - 1) / 2;
  }
  return std::nullopt;
}

void SearchLogins() {
  const std::string query = tk::TakeString(GetGadgetText(pb::kSearchFieldGadget, 1));
  if (const std::optional<int32_t> row = SearchRow(RecordBook(), query.c_str())) {
    SetItemListBox(pb::kLoginListGadget, *row);
  }
}
