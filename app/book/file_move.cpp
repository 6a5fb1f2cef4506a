/*
 * Repeats a move or delete while its error may come from another program's open handle, and gives
 * up at once on other errors.
 */
#include "app/book/file_move.h"

namespace pb {

namespace {

// The ways Windows reports a move over a file another program holds open.
bool MayBeHeldOpen(DWORD error) {
  // Denied access can also be lasting, as with missing permissions; such a call fails only after
  // all its tries.
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
         error == ERROR_LOCK_VIOLATION;
}

}  // namespace

DWORD MoveOverHeldFile(const char* from, const char* to, const std::function<DWORD()>& mayMove) {
  for (int tries = 1;; ++tries) {
    if (const DWORD error = mayMove(); error != 0) return error;
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) return 0;
    const DWORD failed = GetLastError();
    const DWORD error = failed != 0 ? failed : ERROR_GEN_FAILURE;
    // The last try returns without sleeping: 20 tries make 19 waits of 50 ms, 950 ms in all.
    if (!MayBeHeldOpen(error) || tries == kFileMoveTries) return error;
    Sleep(kFileMoveRetryMs);
  }
}

DWORD DeleteHeldFile(const char* path) {
  SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
  for (int tries = 1;; ++tries) {
    if (DeleteFileA(path) != 0) return 0;
    const DWORD failed = GetLastError();
    if (failed == ERROR_FILE_NOT_FOUND || failed == ERROR_PATH_NOT_FOUND) return 0;
    const DWORD error = failed != 0 ? failed : ERROR_GEN_FAILURE;
    if (!MayBeHeldOpen(error) || tries == kFileMoveTries) return error;
    Sleep(kFileMoveRetryMs);
  }
}

}  // namespace pb
