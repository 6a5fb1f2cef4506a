#pragma once
// The gadgets of the windows that the record book, the search and the
// duplicate check read or change.

#include <cstdint>

namespace pb {

// The main window's login list: row r shows the login of entry r + 1.
inline constexpr int32_t kLoginListGadget = 1;
// The editor's message line, where a refused login is explained.
inline constexpr int32_t kMessageLineGadget = 14;
// The main window's search field.
inline constexpr int32_t kSearchFieldGadget = 15;

}  // namespace pb
