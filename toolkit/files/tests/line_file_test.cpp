// Line files on real files in a temporary folder: line ends of every kind
// (read a byte at a time and by the block reader),
// empty lines and files, zero bytes, the file position after each line,
// truncation, sharing and failures.

#include "toolkit/files/line_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/files/base64.h"
#include "toolkit/files/line_reader.h"

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// A folder of its own under the temporary path, removed with its files.
class TempFolder {
 public:
  TempFolder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    path_ = std::string(base) + "pb_line_file_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~TempFolder() {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        DeleteFileA((path_ + "\\" + found.cFileName).c_str());
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(path_.c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// Closes a handle the test opened, on every way out of the test.
class Opened {
 public:
  explicit Opened(HANDLE handle) : handle_(handle) {}
  ~Opened() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  operator HANDLE() const { return handle_; }

 private:
  HANDLE handle_;
};

void WriteRaw(const std::string& path, const std::string& bytes) {
  Opened file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot create " << path << ", error " << GetLastError();
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  ASSERT_EQ(written, bytes.size());
}

std::string ReadRaw(const std::string& path) {
  Opened file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string bytes(4096, '\0');
  DWORD read = 0;
  if (file != INVALID_HANDLE_VALUE) ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  bytes.resize(read);
  return bytes;
}

DWORD PositionOf(HANDLE file) { return SetFilePointer(file, 0, nullptr, FILE_CURRENT); }

class LineFileTest : public testing::Test {
 protected:
  TempFolder folder_;
  const std::string path_ = folder_.File("lines.txt");
};

struct ReadCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

const ReadCase kReadCases[] = {
    {"NoFinalLineEnd", "ab\r\ncd", {"ab", "cd"}},
    {"FinalLineEnd", "ab\r\ncd\r\n", {"ab", "cd"}},
    {"LfOnly", "ab\ncd\n", {"ab", "cd"}},
    {"CrInsideLine", "a\rb\n", {"ab"}},
    {"CrOnlyIsOneLine", "ab\rcd\ref\r", {"abcdef"}},
    {"EmptyLineBetween", "ab\r\n\r\ncd", {"ab", "", "cd"}},
    {"OnlyLineEnd", "\r\n", {""}},
    {"ZeroByteKept", "a\0b\r\n\0"s, {"a\0b"s, "\0"s}},
    {"HighBytesKept", "\xFF\x80\r\n\xE9", {"\xFF\x80", "\xE9"}},
    {"EmptyFile", "", {}},
};

class LineFileRead : public LineFileTest, public testing::WithParamInterface<ReadCase> {};

// Reads as the record file does, checking that each READ_STRING leaves the
// position right after its LF, or at the size after the last line.
TEST_P(LineFileRead, ReadsLinesUntilEndOfFile) {
  const ReadCase& c = GetParam();
  WriteRaw(path_, c.bytes);
  Opened file(READ_FILE(path_.c_str(), FILE_ATTRIBUTE_NORMAL));
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "READ_FILE failed, error " << GetLastError();
  Lines lines;
  std::size_t start = 0;
  while (E_O_F(file) == 0 && lines.size() <= c.lines.size()) {
    lines.push_back(tk::TakeString(READ_STRING(file)));
    const std::size_t lf = c.bytes.find('\n', start);
    start = lf == std::string::npos ? c.bytes.size() : lf + 1;
    EXPECT_EQ(PositionOf(file), start) << "after line " << lines.size();
  }
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(E_O_F(file), 1);
  EXPECT_EQ(tk::TakeString(READ_STRING(file)), "") << "READ_STRING at the end gives the empty string";
}

INSTANTIATE_TEST_SUITE_P(Cases, LineFileRead, testing::ValuesIn(kReadCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The block reader cuts the same lines as READ_STRING, whatever the block
// size: a block that ends inside a line, right after a CR or right before
// an LF changes nothing.
TEST_P(LineFileRead, BlockReaderCutsTheSameLines) {
  const ReadCase& c = GetParam();
  WriteRaw(path_, c.bytes);
  for (const std::size_t blockSize : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64 * 1024}}) {
    Opened file(READ_FILE(path_.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "READ_FILE failed, error " << GetLastError();
    tk::LineReader reader(file, blockSize);
    Lines lines;
    while (!reader.AtEnd() && lines.size() <= c.lines.size()) {
      const std::optional<std::string> line = reader.Next();
      ASSERT_TRUE(line.has_value()) << "a read delivered nothing before the end, block " << blockSize;
      lines.push_back(*line);
    }
    EXPECT_EQ(lines, c.lines) << "block " << blockSize;
    EXPECT_EQ(reader.Next(), std::nullopt) << "at the end nothing is delivered, block " << blockSize;
  }
}

// A file that another program cuts below the reader's position once the
// first block is read: the next read delivers nothing although E_O_F
// compares a position past the end with the size, so Next must say so
// rather than give empty lines for ever.
TEST_F(LineFileTest, BlockReaderEndsWhenTheFileShrinksUnderIt) {
  WriteRaw(path_, "abc\ndef\nghi\n");
  Opened file(READ_FILE(path_.c_str(), FILE_ATTRIBUTE_NORMAL));
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "READ_FILE failed, error " << GetLastError();
  tk::LineReader reader(file, 4);
  EXPECT_EQ(reader.Next(), "abc");
  {
    Opened cutter(CreateFileA(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(cutter, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    ASSERT_EQ(SetFilePointer(cutter, 2, nullptr, FILE_BEGIN), 2u);
    ASSERT_NE(SetEndOfFile(cutter), 0) << "error " << GetLastError();
  }
  EXPECT_FALSE(reader.AtEnd()) << "the position is past the new end";
  EXPECT_EQ(reader.Next(), std::nullopt) << "the bytes that are gone must not read as a line";
}

TEST_F(LineFileTest, WritesTextThenCrLf) {
  Opened file(CREATE_FILE(path_.c_str(), FILE_ATTRIBUTE_NORMAL));
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "CREATE_FILE failed, error " << GetLastError();
  EXPECT_EQ(WRITE_STRINGN(file, "ab"), 1);
  EXPECT_EQ(WRITE_STRINGN(file, ""), 1);
  EXPECT_EQ(WRITE_STRINGN(file, nullptr), 1);
  EXPECT_EQ(WRITE_STRINGN(file, "\xFF\x80"), 1);
  EXPECT_EQ(E_O_F(file), 1) << "the position follows the writes";
  EXPECT_EQ(ReadRaw(path_), "ab\r\n\r\n\r\n\xFF\x80\r\n");
}

TEST_F(LineFileTest, CreateEmptiesAnExistingFile) {
  WriteRaw(path_, "old content\r\n");
  Opened file(CREATE_FILE(path_.c_str(), FILE_ATTRIBUTE_NORMAL));
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(file, nullptr), 0u);
  EXPECT_EQ(E_O_F(file), 1);
}

TEST_F(LineFileTest, OpeningFailsWithInvalidHandle) {
  EXPECT_EQ(READ_FILE(folder_.File("missing.txt").c_str(), FILE_ATTRIBUTE_NORMAL), INVALID_HANDLE_VALUE);
  EXPECT_EQ(CREATE_FILE(folder_.File("no folder\\x.txt").c_str(), FILE_ATTRIBUTE_NORMAL), INVALID_HANDLE_VALUE);
}

TEST_F(LineFileTest, WriteToReadOnlyHandleFailsAtOnce) {
  WriteRaw(path_, "kept");
  Opened file(READ_FILE(path_.c_str(), FILE_ATTRIBUTE_NORMAL));
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WRITE_STRINGN(file, "x"), 0);
  EXPECT_EQ(WRITE_STRINGN(file, ""), 0) << "the CR write must fail too";
  EXPECT_EQ(ReadRaw(path_), "kept");
}

TEST_F(LineFileTest, BadHandlesReadAsEndOfFile) {
  EXPECT_EQ(E_O_F(INVALID_HANDLE_VALUE), 1) << "position and size both fail with all ones";
  EXPECT_EQ(E_O_F(nullptr), 1);
  EXPECT_EQ(tk::TakeString(READ_STRING(nullptr)), "");
  EXPECT_EQ(CLOSE_FILE(nullptr), 0);
}

TEST_F(LineFileTest, CloseReportsSuccess) {
  HANDLE file = CREATE_FILE(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_NE(CLOSE_FILE(file), 0);
}

TEST_F(LineFileTest, OpenFilesStayShared) {
  Opened written(CREATE_FILE(path_.c_str(), FILE_ATTRIBUTE_NORMAL));
  ASSERT_NE(written, INVALID_HANDLE_VALUE);
  Opened read(READ_FILE(path_.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_NE(read, INVALID_HANDLE_VALUE) << "READ_FILE while CREATE_FILE holds it, error " << GetLastError();
  Opened other(CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_NE(other, INVALID_HANDLE_VALUE) << "a writer while both are open, error " << GetLastError();
  Opened again(CREATE_FILE(path_.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_NE(again, INVALID_HANDLE_VALUE) << "CREATE_FILE while others hold it, error " << GetLastError();
}

// The record file's round trip: Base64 lines of any bytes, written and read back.
TEST_F(LineFileTest, EncodedLinesRoundTrip) {
  const Lines fields = {"user", "", "pa\0ss\r\n"s, "\xFF\xFE\x80", std::string(300, 'x')};
  {
    Opened file(CREATE_FILE(path_.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    for (const std::string& field : fields) ASSERT_EQ(WRITE_STRINGN(file, tk::Encode64(field).c_str()), 1);
  }
  Opened file(READ_FILE(path_.c_str(), FILE_ATTRIBUTE_NORMAL));
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  Lines read;
  while (E_O_F(file) == 0 && read.size() <= fields.size())
    read.push_back(tk::Decode64(tk::TakeString(READ_STRING(file))));
  EXPECT_EQ(read, fields);
}

}  // namespace
