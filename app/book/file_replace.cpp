#include "app/book/file_replace.h"

#include "app/book/file_move.h"
#include "app/book/open_file.h"
#include "app/book/save_outcome.h"
#include "toolkit/files/line_file.h"

namespace pb {
namespace {

DWORD LastError() {
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_GEN_FAILURE;
}

uint64_t Join(DWORD high, DWORD low) { return static_cast<uint64_t>(high) << 32 | low; }

// The attributes the temporary file is created with: the target's kept
// ones, marked for archiving, its content being new; or why the target must
// not be replaced: Windows itself refuses to replace a read-only file, Wine
// replaces it anyway, so the check is made here, with the error Windows
// gives.  A file system that cannot hold an attribute does not stop the
// save: the entries matter more than the attributes.
DWORD NewFileAttributes(const std::string& target, DWORD& attributes) {
  const DWORD now = GetFileAttributesA(target.c_str());
  attributes = FILE_ATTRIBUTE_NORMAL;
  if (now == INVALID_FILE_ATTRIBUTES) return 0;  // no file yet
  if ((now & FILE_ATTRIBUTE_READONLY) != 0) return ERROR_ACCESS_DENIED;
  attributes = (now & kKeptFileAttributes) | FILE_ATTRIBUTE_ARCHIVE;
  return 0;
}

// 0 when the file at `path` may be replaced: it is still as `seen`
// describes it, there is nothing to compare with, or it is gone (a file
// deleted, or its data folder made anew, holds nothing another program
// wrote, and the book is all the user still has).  kRecordFileChangedError
// when another program has changed it or put one there; else the Win32
// error that kept it from being looked at.
DWORD CheckUnchanged(const char* path, const std::optional<FileStamp>& seen) {
  if (!seen) return 0;
  FileStamp now;
  if (const DWORD error = StampFile(path, now); error != 0) return error;
  return !now.present || now == *seen ? 0 : kRecordFileChangedError;
}

// Writes the temporary file whole: created anew with `attributes`, written,
// flushed, closed; 0, or the Win32 error.
DWORD WriteTemporary(const std::string& temporary, DWORD attributes, const ContentWriter& write) {
  // A temporary file left hidden or read-only by a save cut off before its
  // move would make Windows refuse to create it anew, so it goes first.
  // The new one has the target's attributes from its creation: a hidden
  // book is never visible, not even while it is written.
  RemoveLeftover(temporary);
  OpenFile file(CREATE_FILE(temporary.c_str(), attributes));
  if (!file.valid()) return LastError();
  DWORD error = write(file.get());
  if (error == 0 && FlushFileBuffers(file.get()) == 0) error = LastError();
  if (!file.Close() && error == 0) error = LastError();
  return error;
}

}  // namespace

std::optional<FileStamp> StampOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileInformationByHandle(file, &information) == 0) return std::nullopt;
  return FileStamp{
      true, information.dwVolumeSerialNumber,
      Join(information.nFileIndexHigh, information.nFileIndexLow),
      Join(information.nFileSizeHigh, information.nFileSizeLow),
      Join(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime)};
}

DWORD StampFile(const char* path, FileStamp& stamp) {
  // Asking for no access but the attributes opens the file even while
  // another program holds it without sharing.
  OpenFile file(CreateFileA(path, FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = LastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return error;
    stamp = FileStamp{};
    return 0;
  }
  const std::optional<FileStamp> now = StampOf(file.get());
  if (!now) return LastError();
  stamp = *now;
  return 0;
}

DWORD ResolveFile(const char* path, std::string& target) {
  target = path;
  // No access but the attributes, and the flag that lets a folder open
  // too: a junction on the way leads to one.
  OpenFile file(CreateFileA(path, FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) {
    const DWORD error = LastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : error;
  }
  char final[MAX_PATH + 8];
  const DWORD length = GetFinalPathNameByHandleA(file.get(), final, sizeof final,
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length >= sizeof final) {
    // A plain file is replaced where it stands; only a link needs its end.
    const DWORD error = length == 0 ? LastError() : ERROR_FILENAME_EXCED_RANGE;
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0
               ? 0
               : error;
  }
  target.assign(final, length);
  return 0;
}

DWORD WriteAll(HANDLE file, std::string_view bytes) {
  DWORD written = 0;
  if (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0) {
    return LastError();
  }
  return written == bytes.size() ? 0 : ERROR_DISK_FULL;
}

void RemoveLeftover(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
}

DWORD ReplaceBookFile(const char* path, const std::optional<FileStamp>& seen,
                      const ContentWriter& write, const BeforeReplace& before) {
  // The content goes to a file of its own first and replaces the book's
  // file only once it is whole on disk: a save that fails or is cut off at
  // any point leaves the previous file as it was.  Both lie beside the file
  // a link leads to: moving the new file over the link itself would make
  // it a plain file, and the linked file would no longer be updated.
  std::string target;
  if (const DWORD error = ResolveFile(path, target); error != 0) return error;
  if (const DWORD error = CheckUnchanged(path, seen); error != 0) return error;
  const std::string temporary = target + kTemporaryEnding;
  DWORD attributes = 0;
  if (const DWORD error = NewFileAttributes(target, attributes); error != 0) return error;
  DWORD error = WriteTemporary(temporary, attributes, write);
  if (error == 0 && before) error = before(target);
  // Another program's change is looked for right before each try of the
  // move, so that it can slip in only between the two calls.
  if (error == 0) {
    error = MoveOverHeldFile(temporary.c_str(), target.c_str(),
                             [path, &seen] { return CheckUnchanged(path, seen); });
  }
  if (error != 0) RemoveLeftover(temporary);
  return error;
}

}  // namespace pb
