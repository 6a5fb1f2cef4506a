#include "bench/position_algorithms.h"

#include <string>
#include <string_view>

#include "toolkit/base/tk_string.h"
#include "toolkit/base/win.h"
#include "toolkit/lists/list_typed.h"

namespace bench {
namespace {

void Lower(std::string& text) { CharLowerA(text.data()); }

// The position of the first element equal to `text`, each one read by
// position; 0 when none is.
int32_t PositionByPosition(TkList* book, const std::string& text) {
  const int32_t size = SIZELIST(book);
  for (int32_t position = 1; position <= size; ++position) {
    if (tk::TakeString(GETVALUEELEMENT_S(book, position)) == text) return position;
  }
  return 0;
}

}  // namespace

std::optional<int32_t> SearchRowByPosition(TkList* book, const char* query) {
  const std::string_view wanted = tk::TextOf(query);
  if (wanted.empty()) return -1;
  const int32_t size = SIZELIST(book);
  for (int32_t position = 1; position <= size; ++position) {
    std::string text = tk::TakeString(GETVALUEELEMENT_S(book, position));
    std::string lowered(wanted);
    Lower(text);
    Lower(lowered);
    if (text.find(lowered) != std::string::npos) {
      // A login at 2r+1 and its password at 2r+2 both belong to row r.
      return position % 2 == 1 ? (position - 1) / 2 : position / 2 - 1;
    }
  }
  return std::nullopt;
}

void DeleteLoginByPosition(TkList* book, const char* login) {
  const int32_t position = PositionByPosition(book, login);
  if (position == 0) return;
  DELETEELEMENT(book, position);
  DELETEELEMENT(book, position);
}

}  // namespace bench
