#pragma once
// Sealing anew, after a change of the master password, every file beside
// the book that the old key opens, so that the old master password opens
// nothing any more.

#include <string>
#include <vector>

#include "app/book/lock/locked_format.h"

namespace pb {

// Each file sealed under `old` (the previous version `previous`, every
// data\Book.unsaved-*.locked and every plain copy locked beside itself,
// record_file_copies.h) is sealed anew under `now` in place, in one step.
// Files that do not open with `old` (damaged, or sealed under a key before
// it) are left alone.  The paths of those that could not be sealed anew.
std::vector<std::string> ResealUnderNewKey(const LockKey& old, const LockKey& now,
                                           const std::string& previous);

}  // namespace pb
