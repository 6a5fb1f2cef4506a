#include "app/book/record_file.h"

#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/book/open_file.h"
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

}  // namespace

DWORD StampRecordFile(FileStamp& stamp) { return StampFile(kRecordFilePath, stamp); }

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

DWORD ReplaceRecordFile(TkList* book, const std::optional<FileStamp>& seen) {
  return ReplaceBookFile(kRecordFilePath, seen, [book](HANDLE file) { return WriteRecords(file, book); });
}

void RemoveRecordLeftovers() {
  // Only one copy of the program uses a data folder, so a temporary file
  // found now is no save's in progress.
  RemoveLeftover(std::string(kRecordFilePath) + kTemporaryEnding);
  if (std::string target; ResolveFile(kRecordFilePath, target) == 0) {
    RemoveLeftover(target + kTemporaryEnding);
  }
}

void LoadRecords(TkList* book, RecordFileState& watch) {
  watch = {};
  RemoveRecordLeftovers();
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
      watch.seen = FileStamp{};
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
    if (FileStamp written; StampRecordFile(written) == 0) watch.seen = written;
  }
  return outcome;
}

}  // namespace pb
