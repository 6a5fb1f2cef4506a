#pragma once
// The straightforward search and delete, which read the record book by
// position: each GETVALUEELEMENT_S walks from the nearest of the first, the
// current and the last element, so reading in order is one step a read,
// but each read still makes and copies a string.  The benchmark runs them
// beside the program's own search (one walk) and delete (by row) to show
// what that choice is worth.

#include <cstdint>
#include <optional>

#include "toolkit/lists/list_core.h"

namespace bench {

// SearchRow's answer, found by reading element 1, 2, 3 ... by position and
// lowering a fresh copy of the element and of the query for each.
std::optional<int32_t> SearchRowByPosition(TkList* book, const char* query);

// DeleteEntry by looking the row's login up by position: compares the
// elements at positions 1, 2, 3 ... with `login`, deletes the first equal
// one and the password after it (the benchmark adds the save).
void DeleteLoginByPosition(TkList* book, const char* login);

}  // namespace bench
