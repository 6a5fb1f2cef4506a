#pragma once
// The search: the first row whose login or password holds a query,
// ignoring case.  The search field's own search is SearchLogins
// (app/ui/view/book_view.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/lists/list_core.h"

namespace pb {

// The row to select for `query` in `book`: -1 (no selection) for an empty
// query, the row of the first element in position order that contains the
// query under CharLowerA, or nothing when no element does.
std::optional<int32_t> SearchRow(TkList* book, const char* query);

// Writes into `lowered` (reusing its storage) what CharLowerA makes of a
// copy of `text`, which must hold no zero byte.
void LowerForSearch(std::string_view text, std::string& lowered);

}  // namespace pb
