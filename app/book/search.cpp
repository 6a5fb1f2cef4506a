#include "app/book/search.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/base/tk_string.h"
#include "toolkit/base/win_system.h"
#include "toolkit/lists/list_typed.h"

namespace pb {

namespace {

// CharLowerA's mapping, made once per process from its kernel form:
// LCMapStringA's lowering in the user's locale, the same round trip through
// UTF-16 without the window library.  In a single-byte ANSI code page every
// byte is one character and is lowered on its own, so a table of the 256
// byte values gives the result for a whole text without that round trip
// for every text.  A multi-byte code page pairs bytes into characters;
// there each text is mapped whole.
std::string Lowered(std::string_view text) {
  const int length = static_cast<int>(text.size());
  if (length == 0) return {};
  const int needed =
      LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, text.data(), length, nullptr, 0);
  if (needed <= 0) return std::string(text);
  std::string lowered(static_cast<std::size_t>(needed), '\0');
  const int written = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, text.data(), length,
                                   lowered.data(), needed);
  // A text that cannot be mapped stays as it is.
  if (written <= 0) return std::string(text);
  lowered.resize(static_cast<std::size_t>(written));
  return lowered;
}

class Lowering {
 public:
  Lowering() {
    CPINFO info{};
    by_table_ = GetCPInfo(CP_ACP, &info) != 0 && info.MaxCharSize == 1;
    if (!by_table_) return;
    for (size_t byte = 0; byte < table_.size(); ++byte) {
      table_[byte] = static_cast<char>(byte);
      // Zero ends every text and is never lowered.
      if (byte != 0) table_[byte] = Lowered(std::string_view(&table_[byte], 1)).front();
    }
  }

  // True when the lowered `text` contains `wanted`, which is lowered
  // already and not empty.  With the table each byte of the text is lowered
  // where it is compared, so nothing is copied; `scratch` serves the
  // multi-byte code pages, whose texts are lowered whole first.
  bool Holds(std::string_view text, std::string_view wanted, std::string& scratch) const {
    if (!by_table_) {
      Lower(text, scratch);
      return scratch.find(wanted) != std::string::npos;
    }
    if (wanted.size() > text.size()) return false;
    const std::size_t lastStart = text.size() - wanted.size();
    for (std::size_t start = 0; start <= lastStart; ++start) {
      if (LoweredByte(text[start]) != wanted[0]) continue;
      std::size_t matched = 1;
      while (matched < wanted.size() && LoweredByte(text[start + matched]) == wanted[matched]) {
        ++matched;
      }
      if (matched == wanted.size()) return true;
    }
    return false;
  }

  void Lower(std::string_view text, std::string& lowered) const {
    if (by_table_) {
      lowered.assign(text);
      for (char& byte : lowered) byte = LoweredByte(byte);
    } else {
      lowered = Lowered(text);
    }
  }

 private:
  char LoweredByte(char byte) const { return table_[static_cast<unsigned char>(byte)]; }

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
  // read and compared in place.
  const Lowering& lowering = TheLowering();
  std::string scratch;
  int32_t position = 1;
  for (TkElement* element = FIRSTELEMENT(book); element != nullptr;
       element = NEXTELEMENT(book), ++position) {
    // Positions 2r+1 (login) and 2r+2 (password) both belong to row r.
    if (lowering.Holds(tk::StringValueOf(element), wanted, scratch)) return (position - 1) / 2;
  }
  return std::nullopt;
}

}  // namespace pb
