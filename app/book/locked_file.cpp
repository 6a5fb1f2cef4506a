#include "app/book/locked_file.h"

#include <new>
#include <optional>
#include <string>

#include "app/book/file_move.h"
#include "app/book/file_replace.h"
#include "app/book/locked_reseal.h"
#include "app/book/open_file.h"
#include "app/book/record_file_copies.h"
#include "toolkit/lists/list_reorder.h"
#include "toolkit/lists/list_typed.h"

namespace pb {

namespace {

// The key of the unlocked book and the locked file as this run last wrote
// or read it, for the other-writer check.
struct LockState {
  std::optional<LockKey> key;
  std::optional<FileStamp> seen;
};

LockState& State() {
  static LockState state;
  return state;
}

DWORD LastError() {
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_GEN_FAILURE;
}

std::optional<FileStamp> StampOfLockedFile() {
  FileStamp stamp;
  if (StampFile(kLockedFilePath, stamp) != 0) return std::nullopt;
  return stamp;
}

// The ways Windows reports a file another program holds open.
bool HeldOpen(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Opens data\Book.locked for reading, waiting as a save waits (about a
// second) while another program holds it open without sharing.
HANDLE OpenLockedFileForReading() {
  for (int tries = 1;; ++tries) {
    const HANDLE file = CreateFileA(kLockedFilePath, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = LastError();
    if (!HeldOpen(error) || tries == kFileMoveTries) {
      SetLastError(error);
      return INVALID_HANDLE_VALUE;
    }
    Sleep(kFileMoveRetryMs);
  }
}

// Reads the whole locked file into `bytes`, no more than the most the
// format holds; 0, or why it could not be read.
DWORD ReadLockedFile(std::string& bytes) {
  OpenFile file(OpenLockedFileForReading());
  if (!file.valid()) return LastError();
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size) == 0) return LastError();
  if (static_cast<uint64_t>(size.QuadPart) > kMostLockedFileSize) return ERROR_FILE_TOO_LARGE;
  try {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  std::size_t at = 0;
  while (at < bytes.size()) {
    DWORD read = 0;
    if (ReadFile(file.get(), bytes.data() + at, static_cast<DWORD>(bytes.size() - at), &read,
                 nullptr) == 0) {
      return LastError();
    }
    // The file shrank under the read: what is there is checked as it is.
    if (read == 0) break;
    at += read;
  }
  bytes.resize(at);
  return 0;
}

// The file data\Book.locked leads to (itself when it is no link).
std::string LockedTarget() {
  std::string target;
  if (ResolveFile(kLockedFilePath, target) != 0) target = kLockedFilePath;
  return target;
}

// Keeps the file about to be replaced as the previous version beside it.
// One flipped bit makes a sealed file unreadable, so the version before
// stays.  The copy is made beside it and then put in place in one step, so
// that a save cut off during the copy leaves the earlier version whole.
DWORD KeepPreviousVersion(const std::string& target) {
  if (GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
  const std::string copying = target + kCopyingPreviousEnding;
  const std::string previous = target + kPreviousEnding;
  RemoveLeftover(copying);
  if (CopyFileA(target.c_str(), copying.c_str(), FALSE) == 0) return LastError();
  SetFileAttributesA(previous.c_str(), FILE_ATTRIBUTE_NORMAL);
  return MoveOverHeldFile(copying.c_str(), previous.c_str(), [] { return DWORD{0}; });
}

// Seals `book` under `key` over data\Book.locked; 0, the Win32 error, or
// kRecordFileChangedError.
DWORD SealOverLockedFile(TkList* book, const LockKey& key) {
  LockState& state = State();
  tk::SecretTexts texts = TextsOf(book);
  std::optional<std::string> sealed = SealBook(texts, key);
  WipeTexts(texts);
  if (!sealed) return ERROR_DLL_NOT_FOUND;
  const DWORD error = ReplaceBookFile(
      kLockedFilePath, state.seen,
      [&sealed](HANDLE file) { return WriteAll(file, *sealed); }, &KeepPreviousVersion);
  if (error == 0) state.seen = StampOfLockedFile();
  return error;
}

}  // namespace

tk::SecretTexts TextsOf(TkList* book) {
  tk::SecretTexts texts;
  texts.reserve(static_cast<std::size_t>(SIZELIST(book)));
  for (TkElement* element = FIRSTELEMENT(book); element != nullptr; element = NEXTELEMENT(book)) {
    // Made in place from the element's own bytes: no copy on the way.
    texts.emplace_back(tk::StringValueOf(element));
  }
  return texts;
}

bool LockedFileExists() {
  if (GetFileAttributesA(kLockedFilePath) != INVALID_FILE_ATTRIBUTES) return true;
  // A link that leads nowhere has no attributes of its own to give, but is
  // listed in its folder.
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(kLockedFilePath, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

bool PreviousLockedFileExists() {
  return GetFileAttributesA((LockedTarget() + kPreviousEnding).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool HasLockKey() { return State().key.has_value(); }

DWORD LockedFileObstacle() {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExA(kLockedFilePath, GetFileExInfoStandard, &data) == 0) {
    const DWORD error = LastError();
    return LockedFileExists() ? kLockedFileLinkBrokenError : error;
  }
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return ERROR_DIRECTORY;
  const uint64_t size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  // A link's own attributes give no size: the file it leads to is looked at.
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 || size != 0) {
    if (size == 0) return kLockedFileEmptyError;
    if (size > kMostLockedFileSize) return ERROR_FILE_TOO_LARGE;
    return 0;
  }
  FileStamp stamp;
  if (const DWORD error = StampFile(kLockedFilePath, stamp); error != 0) return error;
  if (!stamp.present) return kLockedFileLinkBrokenError;
  if (stamp.size == 0) return kLockedFileEmptyError;
  return stamp.size > kMostLockedFileSize ? ERROR_FILE_TOO_LARGE : 0;
}

UnlockOutcome UnlockBook(TkList* book, std::string_view password) {
  LockState& state = State();
  state.seen = StampOfLockedFile();
  std::string file;
  if (const DWORD error = ReadLockedFile(file); error != 0) {
    return {LockedStatus::kNotLocked, error};
  }
  try {
    OpenedBook opened = OpenLockedBook(file, password);
    if (opened.status != LockedStatus::kOpened) return {opened.status, 0};
    for (const std::string& text : opened.texts) ADDELEMENT_S(book, text.c_str());
    state.key = std::move(opened.key);
  } catch (const std::bad_alloc&) {
    CLEARLIST(book);
    return {LockedStatus::kNotLocked, ERROR_NOT_ENOUGH_MEMORY};
  }
  return {LockedStatus::kOpened, 0};
}

SaveOutcome SetMasterPassword(TkList* book, std::string_view password,
                              std::vector<std::string>* notResealed) {
  std::optional<LockKey> key = NewLockKey(password);
  if (!key) return {SaveStop::kFailed, ERROR_DLL_NOT_FOUND, true};
  LockState& state = State();
  if (!state.key) state.seen = StampOfLockedFile();
  const DWORD error = SealOverLockedFile(book, *key);
  if (error == kRecordFileChangedError) return {SaveStop::kChanged, 0, true};
  if (error != 0) return {SaveStop::kFailed, error, true};
  std::optional<LockKey> before = std::move(state.key);
  state.key = std::move(key);
  if (before) {
    std::vector<std::string> left = ResealUnderNewKey(*before, *state.key, LockedTarget() + kPreviousEnding);
    if (notResealed != nullptr) *notResealed = std::move(left);
  }
  return {};
}

void ForgetLockKey() { State().key.reset(); }

SaveOutcome SaveLockedBook(TkList* book) {
  LockState& state = State();
  if (!state.key) return {SaveStop::kFailed, ERROR_INVALID_STATE, true};
  const DWORD error = SealOverLockedFile(book, *state.key);
  if (error == kRecordFileChangedError) return {SaveStop::kChanged, 0, true};
  if (error != 0) return {SaveStop::kFailed, error, true};
  return {};
}

DWORD WriteSealedFile(const tk::SecretTexts& texts, const std::string& path) {
  LockState& state = State();
  if (!state.key) return ERROR_INVALID_STATE;
  const std::optional<std::string> sealed = SealBook(texts, *state.key);
  if (!sealed) return ERROR_DLL_NOT_FOUND;
  // CREATE_NEW: an earlier copy is never overwritten.
  OpenFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return LastError();
  DWORD error = WriteAll(file.get(), *sealed);
  if (error == 0 && FlushFileBuffers(file.get()) == 0) error = LastError();
  if (!file.Close() && error == 0) error = LastError();
  if (error != 0) DeleteFileA(path.c_str());
  return error;
}

DWORD WriteUnsavedLockedCopy(TkList* book, std::string& path) {
  LockState& state = State();
  if (!state.key) return ERROR_INVALID_STATE;
  tk::SecretTexts texts = TextsOf(book);
  std::optional<std::string> sealed = SealBook(texts, *state.key);
  WipeTexts(texts);
  if (!sealed) return ERROR_DLL_NOT_FOUND;
  OpenFile file(CreateUnsavedCopy(kUnsavedLockedCopyStem, kUnsavedLockedCopyEnding, path));
  if (!file.valid()) return LastError();
  DWORD error = WriteAll(file.get(), *sealed);
  if (error == 0 && FlushFileBuffers(file.get()) == 0) error = LastError();
  if (!file.Close() && error == 0) error = LastError();
  if (error != 0) DeleteFileA(path.c_str());
  return error;
}

std::optional<std::string> SealUnderLockKey(const tk::SecretTexts& texts) {
  const LockState& state = State();
  if (!state.key) return std::nullopt;
  return SealBook(texts, *state.key);
}

LockedStatus OpenUnderLockKey(std::string_view sealed, tk::SecretTexts& texts) {
  const LockState& state = State();
  if (!state.key) return LockedStatus::kWrongPassword;
  OpenedBook opened = OpenLockedBookWithKey(sealed, *state.key);
  if (opened.status != LockedStatus::kOpened) return opened.status;
  texts.reserve(texts.size() + opened.texts.size());
  for (std::string& text : opened.texts) texts.push_back(std::move(text));
  return LockedStatus::kOpened;
}

UnlockOutcome ReadUnderLockKey(tk::SecretTexts& texts, FileStamp& stamp) {
  if (!State().key) return {LockedStatus::kWrongPassword, 0};
  const std::optional<FileStamp> now = StampOfLockedFile();
  if (!now) return {LockedStatus::kNotLocked, LastError()};
  std::string file;
  if (const DWORD error = ReadLockedFile(file); error != 0) {
    return {LockedStatus::kNotLocked, error};
  }
  try {
    const LockedStatus status = OpenUnderLockKey(file, texts);
    if (status != LockedStatus::kOpened) return {status, 0};
  } catch (const std::bad_alloc&) {
    WipeTexts(texts);
    return {LockedStatus::kNotLocked, ERROR_NOT_ENOUGH_MEMORY};
  }
  stamp = *now;
  return {LockedStatus::kOpened, 0};
}

void AdoptLockedStamp(const FileStamp& stamp) { State().seen = stamp; }

void DeleteLockedFiles() {
  const std::string target = LockedTarget();
  for (const std::string& path : {target + kPreviousEnding, std::string(kPreviousLockedPath),
                                  target, std::string(kLockedFilePath)}) {
    RemoveLeftover(path);
  }
  State().seen.reset();
}

void RemoveLockedLeftovers() {
  const std::string target = LockedTarget();
  for (const std::string& base : {std::string(kLockedFilePath), target}) {
    RemoveLeftover(base + kTemporaryEnding);
    RemoveLeftover(base + kCopyingPreviousEnding);
  }
}

}  // namespace pb
