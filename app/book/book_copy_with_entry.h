#pragma once
// A copy of the record book with one more entry that the book itself could
// not take (an entry typed into the editor and refused as Windows ends the
// session): written beside the book's file as unsaved changes are.

#include <string_view>

#include "app/book/record_book.h"

namespace pb {

// Writes the book's entries, then `login` and `password`, to a new
// data\Dat.unsaved-YYYYMMDD-HHMMSS.dat, or for a locked book sealed under
// its key to a new data\Book.unsaved-YYYYMMDD-HHMMSS.locked; kCopied with
// the copy's path, or kNowhere with the Win32 error.  The book is not
// changed, and every text the copy was made from is wiped.
ExitSave WriteCopyWithEntry(std::string_view login, std::string_view password);

}  // namespace pb
