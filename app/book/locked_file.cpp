#include "app/book/locked_file.h"

#include <optional>
#include <string>
#include <vector>

#include "app/book/file_move.h"
#include "app/book/record_file_copies.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/lists/list_typed.h"

namespace pb {

namespace {

// The key of the unlocked book and what this run last wrote or read of
// the locked file (size and last-write time), for the other-writer check.
struct LockState {
  std::optional<LockKey> key;
  std::optional<WIN32_FILE_ATTRIBUTE_DATA> seen;
};

LockState& State() {
  static LockState state;
  return state;
}

DWORD LastError() {
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_GEN_FAILURE;
}

std::optional<WIN32_FILE_ATTRIBUTE_DATA> StampOfLockedFile() {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExA(kLockedFilePath, GetFileExInfoStandard, &data) == 0) return std::nullopt;
  return data;
}

bool SameStamp(const std::optional<WIN32_FILE_ATTRIBUTE_DATA>& a,
               const std::optional<WIN32_FILE_ATTRIBUTE_DATA>& b) {
  if (!a || !b) return !a && !b;
  return a->nFileSizeLow == b->nFileSizeLow && a->nFileSizeHigh == b->nFileSizeHigh &&
         CompareFileTime(&a->ftLastWriteTime, &b->ftLastWriteTime) == 0;
}

// The whole locked file; nothing when it cannot be read.
std::optional<std::string> ReadLockedFile() {
  const HANDLE file = CreateFileA(kLockedFilePath, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  LARGE_INTEGER size{};
  bool whole = GetFileSizeEx(file, &size) != 0 && size.QuadPart < (1LL << 30);
  if (whole) {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    whole = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read,
                                       nullptr) != 0 &&
                              read == bytes.size());
  }
  CloseHandle(file);
  if (!whole) return std::nullopt;
  return bytes;
}

// Writes `bytes` to `file`, flushes and closes it; 0 or the Win32 error.
DWORD WriteAndClose(HANDLE file, const std::string& bytes) {
  DWORD error = 0;
  DWORD written = 0;
  if (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0) {
    error = LastError();
  } else if (written != bytes.size()) {
    // A write to a file stops short only when the disk is full.
    error = ERROR_DISK_FULL;
  }
  if (error == 0 && FlushFileBuffers(file) == 0) error = LastError();
  if (CloseHandle(file) == 0 && error == 0) error = LastError();
  return error;
}

// `bytes` to the temporary file, flushed; 0 or the Win32 error.
DWORD WriteTemporary(const std::string& bytes) {
  SetFileAttributesA(kTemporaryLockedPath, FILE_ATTRIBUTE_NORMAL);
  const HANDLE file = CreateFileA(kTemporaryLockedPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  return WriteAndClose(file, bytes);
}

// Moves the temporary file over the locked file, the old one kept as the
// previous version, the hidden and system marks carried over; 0 or the
// Win32 error, kRecordFileChangedError when another program changed the
// locked file since this run last saw it.
DWORD PutInPlace() {
  LockState& state = State();
  if (!SameStamp(StampOfLockedFile(), state.seen)) return kRecordFileChangedError;
  const DWORD attributes = GetFileAttributesA(kLockedFilePath);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return ERROR_ACCESS_DENIED;
    // One flipped bit makes a sealed file unreadable: the version before
    // stays beside it.  The locked file itself stays until the move.
    // The copy is made beside it and then put in place in one step, so
    // that a save cut off during the copy leaves the earlier version whole.
    SetFileAttributesA(kCopyingPreviousPath, FILE_ATTRIBUTE_NORMAL);
    if (CopyFileA(kLockedFilePath, kCopyingPreviousPath, FALSE) == 0) return LastError();
    SetFileAttributesA(kPreviousLockedPath, FILE_ATTRIBUTE_NORMAL);
    if (const DWORD error = MoveOverHeldFile(kCopyingPreviousPath, kPreviousLockedPath,
                                             [] { return DWORD{0}; });
        error != 0) {
      return error;
    }
    SetFileAttributesA(kTemporaryLockedPath,
                       (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) |
                           FILE_ATTRIBUTE_ARCHIVE);
  }
  const DWORD error = MoveOverHeldFile(kTemporaryLockedPath, kLockedFilePath, [&state] {
    return SameStamp(StampOfLockedFile(), state.seen) ? DWORD{0} : kRecordFileChangedError;
  });
  if (error != 0) return error;
  state.seen = StampOfLockedFile();
  return 0;
}

std::vector<std::string> TextsOf(TkList* book) {
  std::vector<std::string> texts;
  for (TkElement* element = FIRSTELEMENT(book); element != nullptr; element = NEXTELEMENT(book)) {
    texts.push_back(tk::TakeString(GETLIST_S(book)));
  }
  return texts;
}

}  // namespace

bool LockedFileExists() { return GetFileAttributesA(kLockedFilePath) != INVALID_FILE_ATTRIBUTES; }

bool HasLockKey() { return State().key.has_value(); }

LockedStatus UnlockBook(TkList* book, std::string_view password) {
  LockState& state = State();
  state.seen = StampOfLockedFile();
  std::optional<std::string> file = ReadLockedFile();
  if (!file) return LockedStatus::kNotLocked;
  OpenedBook opened = OpenLockedBook(*file, password);
  if (opened.status != LockedStatus::kOpened) return opened.status;
  for (const std::string& text : opened.texts) ADDELEMENT_S(book, text.c_str());
  state.key = std::move(opened.key);
  return LockedStatus::kOpened;
}

SaveOutcome SetMasterPassword(TkList* book, std::string_view password) {
  std::optional<LockKey> key = NewLockKey(password);
  if (!key) return {SaveStop::kFailed, ERROR_DLL_NOT_FOUND, true};
  LockState& state = State();
  std::optional<LockKey> before = std::move(state.key);
  state.key = std::move(key);
  if (!before) state.seen = StampOfLockedFile();
  const SaveOutcome saved = SaveLockedBook(book);
  if (!saved) state.key = std::move(before);
  return saved;
}

void ForgetLockKey() { State().key.reset(); }

SaveOutcome SaveLockedBook(TkList* book) {
  LockState& state = State();
  if (!state.key) return {SaveStop::kFailed, ERROR_INVALID_STATE, true};
  std::vector<std::string> texts = TextsOf(book);
  std::optional<std::string> file = SealBook(texts, *state.key);
  WipeTexts(texts);
  if (!file) return {SaveStop::kFailed, ERROR_DLL_NOT_FOUND, true};
  DWORD error = WriteTemporary(*file);
  if (error == 0) error = PutInPlace();
  if (error != 0) DeleteFileA(kTemporaryLockedPath);
  if (error == kRecordFileChangedError) return {SaveStop::kChanged, 0, true};
  if (error != 0) return {SaveStop::kFailed, error, true};
  return {};
}

DWORD WriteUnsavedLockedCopy(TkList* book, std::string& path) {
  LockState& state = State();
  if (!state.key) return ERROR_INVALID_STATE;
  std::vector<std::string> texts = TextsOf(book);
  std::optional<std::string> sealed = SealBook(texts, *state.key);
  WipeTexts(texts);
  if (!sealed) return ERROR_DLL_NOT_FOUND;
  const HANDLE file = CreateUnsavedCopy(kUnsavedLockedCopyStem, kUnsavedLockedCopyEnding, path);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  const DWORD error = WriteAndClose(file, *sealed);
  if (error != 0) DeleteFileA(path.c_str());
  return error;
}

std::optional<std::string> SealUnderLockKey(const std::vector<std::string>& texts) {
  const LockState& state = State();
  if (!state.key) return std::nullopt;
  return SealBook(texts, *state.key);
}

LockedStatus OpenUnderLockKey(std::string_view sealed, std::vector<std::string>& texts) {
  const LockState& state = State();
  if (!state.key) return LockedStatus::kWrongPassword;
  OpenedBook opened = OpenLockedBookWithKey(sealed, *state.key);
  if (opened.status != LockedStatus::kOpened) return opened.status;
  texts.reserve(texts.size() + opened.texts.size());
  for (std::string& text : opened.texts) texts.push_back(std::move(text));
  return LockedStatus::kOpened;
}

void DeleteLockedFiles() {
  for (const char* path : {kLockedFilePath, kPreviousLockedPath}) {
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path);
  }
  State().seen.reset();
}

}  // namespace pb
