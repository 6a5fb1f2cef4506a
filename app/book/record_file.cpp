#include "app/book/record_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/book/book_gadgets.h"
#include "app/book/record_book.h"
#include "app/book/save_failure.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/files/base64.h"
#include "toolkit/files/line_file.h"
#include "toolkit/lists/list_typed.h"
#include "toolkit/windows/list_box.h"

namespace pb {
namespace {

// The Win32 error of the call that just failed; a failure whose code was
// lost still has to count as one.
DWORD LastError() {
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_GEN_FAILURE;
}

// Drops every CR from `bytes` as it appends them to `line`: a CR never
// ends a line, wherever it stands.
void AppendWithoutCr(std::string& line, std::string_view bytes) {
  for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos; cr = bytes.find('\r')) {
    line.append(bytes.substr(0, cr));
    bytes.remove_prefix(cr + 1);
  }
  line.append(bytes);
}

// The lines of a file from its current position, cut by READ_STRING's
// rules (a line ends at LF, which is dropped; every CR is dropped; zero
// bytes are kept; the last line needs no line end) but read a block at a
// time: one-byte reads made up most of the load.
class LineReader {
 public:
  explicit LineReader(HANDLE file) : file_(file), block_(kRecordReadBlock) {}

  // E_O_F's answer for the reader's position.  While bytes of the block
  // are waiting the reader is short of the end; once the block is used up
  // the file position is the reader's own, so E_O_F itself decides.
  bool AtEnd() const { return next_ == end_ && E_O_F(file_) != 0; }

  // The next line, or nothing when no byte could be read: a read error
  // delivers nothing just like the end of the file, while AtEnd, which
  // compares the position with the size, still says there is more, so a
  // caller that trusted AtEnd alone would loop for ever.  The same holds
  // for a file that shrinks under the reader.
  std::optional<std::string> Next() {
    std::string line;
    bool delivered = false;
    while (next_ != end_ || Fill()) {
      delivered = true;
      const std::string_view waiting(block_.data() + next_, end_ - next_);
      const std::size_t lf = waiting.find('\n');
      AppendWithoutCr(line, waiting.substr(0, lf));
      if (lf != std::string_view::npos) {
        next_ += lf + 1;
        return line;
      }
      next_ = end_;
    }
    if (!delivered) return std::nullopt;
    return line;
  }

 private:
  // Reads the next block; false when the read delivered nothing.
  bool Fill() {
    DWORD count = 0;
    ReadFile(file_, block_.data(), static_cast<DWORD>(block_.size()), &count, nullptr);
    next_ = 0;
    end_ = count;
    return count != 0;
  }

  HANDLE file_;
  std::vector<char> block_;
  std::size_t next_ = 0;  // the first byte of the block not yet handed out
  std::size_t end_ = 0;   // the end of what the last read delivered
};

// Writes `bytes` with one WriteFile; 0, or the Win32 error.  A write that
// takes fewer bytes than it was given fails too: the file would lack them.
DWORD WriteAll(HANDLE file, std::string_view bytes) {
  DWORD written = 0;
  if (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0) {
    return LastError();
  }
  return written == bytes.size() ? 0 : ERROR_WRITE_FAULT;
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

// Windows itself refuses to replace a read-only file; Wine replaces it
// anyway, so the check is made here, with the error Windows gives.
bool IsReadOnly(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

}  // namespace

bool ReadRecords(HANDLE file) {
  TkList* const book = RecordBook();
  LineReader lines(file);
  while (!lines.AtEnd()) {
    const std::optional<std::string> line = lines.Next();
    if (!line) return false;
    const std::string login = tk::Decode64(*line);
    // The list keeps a text only up to its first zero byte, so a login that
    // is empty there would be stored empty: it is skipped like an empty line.
    if (std::string_view(login.c_str()).empty()) continue;
    // At the end of the file (a file ending after a login) the password is
    // empty; after a read error the next login read ends the load.
    const std::string password = tk::Decode64(lines.Next().value_or(std::string{}));
    ADDELEMENT_S(book, login.c_str());
    ADDELEMENT_S(book, password.c_str());
    AddListBoxItem(kLoginListGadget, login.c_str(), -1);
  }
  return true;
}

DWORD& UnreadRecordFileError() {
  static DWORD error = 0;
  return error;
}

DWORD WriteRecords(HANDLE file, TkList* book) {
  // The lines are gathered and written a block at a time: a WriteFile per
  // line end and per text made up most of a save.
  std::string block;
  block.reserve(2 * kRecordWriteBlock);
  for (TkElement* element = FIRSTELEMENT(book); element != nullptr; element = NEXTELEMENT(book)) {
    block += tk::Encode64(tk::TakeString(GETLIST_S(book)));
    block += "\r\n";
    if (block.size() >= kRecordWriteBlock) {
      if (const DWORD error = WriteAll(file, block); error != 0) return error;
      block.clear();
    }
  }
  return block.empty() ? 0 : WriteAll(file, block);
}

DWORD ReplaceRecordFile(TkList* book) {
  // The book goes to a file of its own first and replaces the record file
  // only once it is whole on disk: a save that fails or is cut off at any
  // point leaves the previous record file as it was.
  OpenFile file(CREATE_FILE(kTemporaryRecordPath, FILE_ATTRIBUTE_NORMAL));
  if (!file.valid()) return LastError();
  DWORD error = WriteRecords(file.get(), book);
  if (error == 0 && FlushFileBuffers(file.get()) == 0) error = LastError();
  if (!file.Close() && error == 0) error = LastError();
  if (error == 0 && IsReadOnly(kRecordFilePath)) error = ERROR_ACCESS_DENIED;
  if (error == 0 && MoveFileExA(kTemporaryRecordPath, kRecordFilePath,
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    error = LastError();
  }
  if (error != 0) DeleteFileA(kTemporaryRecordPath);
  return error;
}

}  // namespace pb

void LoadRecordFile() {
  DWORD& unread = pb::UnreadRecordFileError();
  unread = 0;
  pb::OpenFile file(READ_FILE(pb::kRecordFilePath, FILE_ATTRIBUTE_NORMAL));
  if (!file.valid()) {
    // No file (or no data folder) is a first start; any other failure means
    // entries that are there but could not be read.
    const DWORD error = pb::LastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) unread = error;
    return;
  }
  if (!pb::ReadRecords(file.get())) unread = ERROR_READ_FAULT;
}

bool SaveRecordFile() {
  if (const DWORD unread = pb::UnreadRecordFileError(); unread != 0) {
    ReportUnreadRecordFile(unread);
    return false;
  }
  const DWORD error = pb::ReplaceRecordFile(RecordBook());
  if (error != 0) ReportSaveFailure(error);
  return error == 0;
}
