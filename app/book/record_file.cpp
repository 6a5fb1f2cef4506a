#include "app/book/record_file.h"

#include <optional>
#include <string>
#include <string_view>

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

DWORD FilePosition(HANDLE file) { return SetFilePointer(file, 0, nullptr, FILE_CURRENT); }

// The next line, or nothing when the read did not move the file position
// (`position`, kept up to date here): READ_STRING counts a read error as the
// end of the file while E_O_F, which compares the position with the size,
// still says there is more, so a reader that trusted E_O_F alone would loop
// for ever.  The same holds for a file that shrinks under the reader.
std::optional<std::string> ReadLine(HANDLE file, DWORD& position) {
  std::string line = tk::TakeString(READ_STRING(file));
  const DWORD after = FilePosition(file);
  if (after == position) return std::nullopt;
  position = after;
  return line;
}

std::string Decode(const std::string& line) {
  return tk::TakeString(DECODE64(line.data(), static_cast<int32_t>(line.size())));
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
  DWORD position = FilePosition(file);
  while (E_O_F(file) == 0) {
    const std::optional<std::string> line = ReadLine(file, position);
    if (!line) return false;
    const std::string login = Decode(*line);
    // The list keeps a text only up to its first zero byte, so a login that
    // is empty there would be stored empty: it is skipped like an empty line.
    if (std::string_view(login.c_str()).empty()) continue;
    // At the end of the file (a file ending after a login) the password is
    // empty; after a read error the next login read ends the load.
    const std::string password = Decode(ReadLine(file, position).value_or(std::string{}));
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
  for (TkElement* element = FIRSTELEMENT(book); element != nullptr; element = NEXTELEMENT(book)) {
    const std::string value = tk::TakeString(GETLIST_S(book));
    const std::string line =
        tk::TakeString(ENCODE64(value.data(), static_cast<int32_t>(value.size())));
    if (WRITE_STRINGN(file, line.c_str()) == 0) return LastError();
  }
  return 0;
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
