#include "app/book/record_file.h"

#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/book/file_move.h"
#include "app/book/record_file_copies.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/files/base64.h"
#include "toolkit/files/line_file.h"
#include "toolkit/files/line_reader.h"
#include "toolkit/lists/list_typed.h"

namespace pb {
namespace {

// The Win32 error of the call that just failed; a failure whose code was
// lost still has to count as one.
DWORD LastError() {
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_GEN_FAILURE;
}

// Writes `bytes` with one WriteFile; 0, or the Win32 error.  A write that
// takes fewer bytes than it was given fails too, since the file would lack
// them.  A write to a file stops short only when the disk is full: under
// Wine that is how a full disk shows first, before any error.
DWORD WriteAll(HANDLE file, std::string_view bytes) {
  DWORD written = 0;
  if (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0) {
    return LastError();
  }
  return written == bytes.size() ? 0 : ERROR_DISK_FULL;
}

uint64_t Join(DWORD high, DWORD low) { return static_cast<uint64_t>(high) << 32 | low; }

// Appends one entry to the book: the whole entry, or nothing when memory
// runs out part-way, so that the book keeps whole entries.
void AppendEntry(TkList* book, const std::string& login, const std::string& password) {
  ADDELEMENT_S(book, login.c_str());
  try {
    ADDELEMENT_S(book, password.c_str());
  } catch (...) {
    DELETEELEMENT(book, SIZELIST(book));
    throw;
  }
}

// A file handle that this code opened and must close on every path.
class OpenFile {
 public:
  explicit OpenFile(HANDLE handle) : handle_(handle) {}
  ~OpenFile() { Close(); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now; true when CloseHandle succeeded.
  bool Close() {
    if (!valid()) return true;
    const bool closed = CLOSE_FILE(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// The attributes the temporary file is created with: the record file's
// kept ones, marked for archiving, its content being new; or why the
// record file must not be replaced: Windows itself refuses to replace a
// read-only file, Wine replaces it anyway, so the check is made here, with
// the error Windows gives.  A file system that cannot hold an attribute
// does not stop the save: the entries matter more than the attributes.
DWORD NewFileAttributes(const std::string& target, DWORD& attributes) {
  const DWORD now = GetFileAttributesA(target.c_str());
  attributes = FILE_ATTRIBUTE_NORMAL;
  if (now == INVALID_FILE_ATTRIBUTES) return 0;  // no record file yet
  if ((now & FILE_ATTRIBUTE_READONLY) != 0) return ERROR_ACCESS_DENIED;
  attributes = (now & kKeptRecordFileAttributes) | FILE_ATTRIBUTE_ARCHIVE;
  return 0;
}

// Deletes a temporary file left by a save cut off before its move, also
// one left hidden or read-only.
void RemoveTemporaryFile(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
}

// The value of each byte as a Base64 alphabet character, -1 for any other.
constexpr std::array<signed char, 256> kBase64Values = [] {
  std::array<signed char, 256> values{};
  values.fill(-1);
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
  }
  return values;
}();

int Base64Value(char c) { return kBase64Values[static_cast<unsigned char>(c)]; }

// True when `line` is what ENCODE64 makes of some text: groups of four
// alphabet characters, the last ending in no, one or two pad characters,
// with the bits a pad leaves over all 0.  Checked in place: encoding every
// decoded line again would cost the load a third more.
bool IsPaddedBase64(std::string_view line) {
  if (line.size() % 4 != 0) return false;
  std::size_t pads = 0;
  if (!line.empty() && line.back() == '=') pads = line[line.size() - 2] == '=' ? 2 : 1;
  const std::size_t characters = line.size() - pads;
  for (std::size_t i = 0; i < characters; ++i) {
    if (Base64Value(line[i]) < 0) return false;
  }
  if (pads == 0) return true;
  const int last = Base64Value(line[characters - 1]);
  return (last & (pads == 2 ? 0x0F : 0x03)) == 0;
}

// True when `line` is exactly what a save writes for the text `decoded`:
// its padded Base64, and a text without a zero byte (the list keeps a text
// only up to one).
bool IsWrittenLine(const std::string& line, const std::string& decoded) {
  return IsPaddedBase64(line) && decoded.find('\0') == std::string::npos;
}

// 0 when the record file may be replaced: it is still as `seen` describes
// it, there is nothing to compare with, or it is gone (a file deleted, or
// its data folder made anew, holds nothing another program wrote, and the
// book is all the user still has).  kRecordFileChangedError when another
// program has changed it or put one there; else the Win32 error that kept
// it from being looked at.
DWORD CheckUnchanged(const std::optional<RecordFileStamp>& seen) {
  if (!seen) return 0;
  RecordFileStamp now;
  if (const DWORD error = StampRecordFile(now); error != 0) return error;
  return !now.present || now == *seen ? 0 : kRecordFileChangedError;
}

}  // namespace

std::optional<RecordFileStamp> StampOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileInformationByHandle(file, &information) == 0) return std::nullopt;
  return RecordFileStamp{
      true, information.dwVolumeSerialNumber,
      Join(information.nFileIndexHigh, information.nFileIndexLow),
      Join(information.nFileSizeHigh, information.nFileSizeLow),
      Join(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime)};
}

DWORD StampRecordFile(RecordFileStamp& stamp) {
  // Asking for no access but the attributes opens the file even while
  // another program holds it without sharing.
  OpenFile file(CreateFileA(kRecordFilePath, FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = LastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return error;
    stamp = RecordFileStamp{};
    return 0;
  }
  const std::optional<RecordFileStamp> now = StampOf(file.get());
  if (!now) return LastError();
  stamp = *now;
  return 0;
}

bool ReadRecords(HANDLE file, TkList* book, int64_t& firstDamagedLine) {
  tk::LineReader lines(file, kRecordReadBlock);
  int64_t number = 0;
  const auto noteDamage = [&] {
    if (firstDamagedLine == 0) firstDamagedLine = number;
  };
  while (!lines.AtEnd()) {
    std::optional<std::string> line = lines.Next();
    const tk::WipeAtScopeEnd wipeLine(line);
    if (!line) return false;
    ++number;
    std::string login = tk::Decode64(*line);
    const tk::WipeAtScopeEnd wipeLogin(login);
    if (!IsWrittenLine(*line, login)) noteDamage();
    // The list keeps a text only up to its first zero byte, so a login that
    // is empty there would be stored empty: it is skipped like an empty line.
    // A save never writes an empty login.
    if (std::string_view(login.c_str()).empty()) {
      noteDamage();
      continue;
    }
    // At the end of the file (a file ending after a login) the password is
    // empty; after a read error the next login read ends the load.
    std::optional<std::string> passwordLine = lines.Next();
    const tk::WipeAtScopeEnd wipePasswordLine(passwordLine);
    std::string password;
    const tk::WipeAtScopeEnd wipePassword(password);
    if (passwordLine) {
      ++number;
      password = tk::Decode64(*passwordLine);
      if (!IsWrittenLine(*passwordLine, password)) noteDamage();
    }
    AppendEntry(book, login, password);
  }
  return true;
}

DWORD WriteRecords(HANDLE file, TkList* book) {
  // The lines are gathered and written a block at a time: a WriteFile per
  // line end and per text made up most of a save.
  std::string block;
  const tk::WipeAtScopeEnd wipeBlock(block);
  block.reserve(2 * kRecordWriteBlock);
  for (TkElement* element = FIRSTELEMENT(book); element != nullptr; element = NEXTELEMENT(book)) {
    std::string text = tk::TakeString(GETLIST_S(book));
    const tk::WipeAtScopeEnd wipeText(text);
    std::string line = tk::Encode64(text);
    const tk::WipeAtScopeEnd wipeLine(line);
    block += line;
    block += "\r\n";
    if (block.size() >= kRecordWriteBlock) {
      if (const DWORD error = WriteAll(file, block); error != 0) return error;
      // Emptied in place, the buffer keeps the lines just written past
      // the next, shorter ones: it is wiped whole when the save ends.
      block.clear();
    }
  }
  return block.empty() ? 0 : WriteAll(file, block);
}

DWORD ResolveRecordFile(std::string& target) {
  target = kRecordFilePath;
  // No access but the attributes, and the flag that lets a folder open
  // too: a junction on the way leads to one.
  OpenFile file(CreateFileA(kRecordFilePath, FILE_READ_ATTRIBUTES,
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
    const DWORD attributes = GetFileAttributesA(kRecordFilePath);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0
               ? 0
               : error;
  }
  target.assign(final, length);
  return 0;
}

DWORD ReplaceRecordFile(TkList* book, const std::optional<RecordFileStamp>& seen) {
  // The book goes to a file of its own first and replaces the record file
  // only once it is whole on disk: a save that fails or is cut off at any
  // point leaves the previous record file as it was.  Both lie beside the
  // file a link leads to: moving the new file over the link itself would
  // make it a plain file, and the linked file would no longer be updated.
  std::string target;
  if (const DWORD error = ResolveRecordFile(target); error != 0) return error;
  const std::string temporary = target + kTemporaryRecordEnding;
  DWORD attributes = 0;
  if (const DWORD error = NewFileAttributes(target, attributes); error != 0) return error;
  // A temporary file left hidden or read-only by a save cut off before its
  // move would make Windows refuse to create it anew, so it goes first.  The
  // new one has the record file's attributes from its creation: a hidden
  // book is never visible, not even while it is written.
  RemoveTemporaryFile(temporary);
  OpenFile file(CREATE_FILE(temporary.c_str(), attributes));
  if (!file.valid()) return LastError();
  DWORD error = WriteRecords(file.get(), book);
  if (error == 0 && FlushFileBuffers(file.get()) == 0) error = LastError();
  if (!file.Close() && error == 0) error = LastError();
  // Another program's change is looked for right before each try of the
  // move, so that it can slip in only between the two calls.
  if (error == 0) {
    error = MoveOverHeldFile(temporary.c_str(), target.c_str(),
                             [&seen] { return CheckUnchanged(seen); });
  }
  if (error != 0) DeleteFileA(temporary.c_str());
  return error;
}

void LoadRecords(TkList* book, RecordFileState& watch) {
  watch = {};
  // Only one copy of the program uses a data folder, so a temporary file
  // found now is no save's in progress.
  RemoveTemporaryFile(std::string(kRecordFilePath) + kTemporaryRecordEnding);
  if (std::string target; ResolveRecordFile(target) == 0) {
    RemoveTemporaryFile(target + kTemporaryRecordEnding);
  }
  ReadRecordFile(book, watch);
}

void ReadRecordFile(TkList* book, RecordFileState& watch) {
  OpenFile file(READ_FILE(kRecordFilePath, FILE_ATTRIBUTE_NORMAL));
  if (!file.valid()) {
    // No file (or no data folder) is a first start, and a record file that
    // appears later is another program's; any other failure means entries
    // that are there but could not be read.
    const DWORD error = LastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      watch.seen = RecordFileStamp{};
    } else {
      watch.unreadError = error;
    }
    return;
  }
  // Stamped before the first byte is read: a change made while the load
  // reads is then found by the next save.
  watch.seen = StampOf(file.get());
  if (!watch.seen) {
    watch.unreadError = LastError();
    return;
  }
  try {
    if (!ReadRecords(file.get(), book, watch.firstDamagedLine)) {
      watch.unreadError = ERROR_READ_FAULT;
    }
  } catch (const std::bad_alloc&) {
    watch.unreadError = ERROR_NOT_ENOUGH_MEMORY;
  } catch (const std::length_error&) {
    watch.unreadError = ERROR_NOT_ENOUGH_MEMORY;
  }
}

DWORD WriteUnsavedCopy(TkList* book, std::string& path) {
  OpenFile file(CreateUnsavedCopy(kUnsavedCopyStem, kUnsavedCopyEnding, path));
  if (!file.valid()) return LastError();
  DWORD error = WriteRecords(file.get(), book);
  if (error == 0 && FlushFileBuffers(file.get()) == 0) error = LastError();
  if (!file.Close() && error == 0) error = LastError();
  if (error != 0) DeleteFileA(path.c_str());
  return error;
}

SaveOutcome WriteBook(TkList* book, RecordFileState& watch) {
  const SaveOutcome outcome = [&]() -> SaveOutcome {
    if (watch.unreadError != 0) return {SaveStop::kUnread, watch.unreadError};
    if (watch.changedElsewhere) return {SaveStop::kChanged, kRecordFileChangedError};
    // A damaged file's bytes are kept once, before the first save replaces
    // the file; the saves after it overwrite only what this program wrote.
    if (watch.firstDamagedLine != 0 && watch.damagedCopy.empty()) {
      std::string copy;
      if (const DWORD error = KeepDamagedRecordFile(kRecordFilePath, copy); error != 0) {
        return {SaveStop::kDamagedNotKept, error};
      }
      watch.damagedCopy = copy;
    }
    const DWORD error = ReplaceRecordFile(book, watch.seen);
    if (error == kRecordFileChangedError) {
      watch.changedElsewhere = true;
      return {SaveStop::kChanged, error};
    }
    if (error != 0) return {SaveStop::kFailed, error};
    return {};
  }();
  watch.unsaved = outcome.stop != SaveStop::kNone;
  // The file just written is what the next save compares with.  Should it
  // not even be looked at, the stamp of the file it replaced stays: the
  // next save then finds the file changed rather than overwrite whatever
  // took its place.
  if (!watch.unsaved) {
    if (RecordFileStamp written; StampRecordFile(written) == 0) watch.seen = written;
  }
  return outcome;
}

}  // namespace pb
