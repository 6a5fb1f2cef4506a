#pragma once
// The straightforward search and delete, which read the record book by
// position: every GETVALUEELEMENT_S walks from the first element, so one
// search or one delete costs time quadratic in the book's size.  The
// benchmark runs them beside the program's own search (one walk) and delete
// (by row) to show what that choice is worth.

#include <cstdint>
#include <optional>

#include "toolkit/lists/list_core.h"

namespace bench {

// SearchRow's answer, found by reading element 1, 2, 3 ... by position and
// lowering a fresh copy of the element and of the query for each.
std::optional<int32_t> SearchRowByPosition(TkList* book, const char* query);

// SearchLogins with SearchRowByPosition: reads the search field (gadget 15)
// and selects the row in the login list (gadget 1).
void SearchLoginsByPosition();

// DeleteSelectedEntry by looking the selected row's text up by position:
// removes the row, compares the elements at positions 1, 2, 3 ... with it,
// deletes the first equal one and the password after it, and saves.
void DeleteSelectedEntryByPosition();

// Only the record book's part of that delete: look `login` up by position
// and delete it and its password.
void DeleteLoginByPosition(TkList* book, const char* login);

}  // namespace bench
