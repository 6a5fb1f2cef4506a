#pragma once
// The search: the first row whose login or password holds the search
// field's text, ignoring case.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/lists/list_core.h"

// Reads the search field (gadget 15) and selects the row SearchRow gives
// in the login list; selects nothing new when it gives nothing.
void SearchLogins();

// The row to select for `query` in `book`: -1 (no selection) for an empty
// query, the row of the first element in position order that contains the
// query under CharLowerA, or nothing (keep the selection) when no element
// does.
std::optional<int32_t> SearchRow(TkList* book, const char* query);

// Writes into `lowered` (reusing its storage) what CharLowerA makes of a
// copy of `text`, which must hold no zero byte.
void LowerForSearch(std::string_view text, std::string& lowered);
