// Record files larger than the blocks they are read and written in: lines
// across block ends, a line end split between two blocks, very long lines,
// large books, and a file that shrinks after the first block.  The toolkit's
// own line operations (READ_STRING, E_O_F, WRITE_STRINGN) are the reference.

#include "app/book/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/files/base64.h"
#include "toolkit/files/line_file.h"
#include "toolkit/lists/list_typed.h"

namespace tktest {
namespace {

constexpr std::size_t kBlock = pb::kRecordReadBlock;

// The text as the book stores it: up to its first zero byte.
std::string Stored(const std::string& text) { return std::string(text.c_str()); }

// The entries the record file at `path` gives when read line by line with
// READ_STRING, E_O_F and DECODE64, by the loader's own rules.
Entries ReadLineByLine(const std::filesystem::path& path) {
  Entries entries;
  const HANDLE file = READ_FILE(path.string().c_str(), FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE) return entries;
  const auto next = [file] {
    const std::string line = tk::TakeString(READ_STRING(file));
    return Stored(tk::TakeString(DECODE64(line.data(), static_cast<int32_t>(line.size()))));
  };
  while (E_O_F(file) == 0) {
    std::string login = next();
    if (login.empty()) continue;
    entries.emplace_back(std::move(login), next());
  }
  CLOSE_FILE(file);
  return entries;
}

// Where two lists of entries first differ, or "" when they are equal; the
// entries themselves may be megabytes long, too long to print.
std::string Difference(const Entries& actual, const Entries& expected) {
  for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
    if (actual[i].first != expected[i].first) {
      return "login of entry " + std::to_string(i) + ": " + std::to_string(actual[i].first.size()) +
             " bytes, expected " + std::to_string(expected[i].first.size());
    }
    if (actual[i].second != expected[i].second) {
      return "password of entry " + std::to_string(i) + ": " +
             std::to_string(actual[i].second.size()) + " bytes, expected " +
             std::to_string(expected[i].second.size());
    }
  }
  if (actual.size() != expected.size()) {
    return std::to_string(actual.size()) + " entries, expected " + std::to_string(expected.size());
  }
  return {};
}

// A record file of exactly `length` bytes (8 at least) holding one entry,
// so that whatever follows it starts at offset `length`: the entry, then up
// to three empty lines, which the loader skips.
Entry LeadEntry(std::size_t length) { return {std::string(3 * ((length - 8) / 4), 'x'), "y"}; }
std::string Lead(std::size_t length) {
  return RecordFileOf({LeadEntry(length)}) + std::string((length - 8) % 4, '\n');
}

// `length` bytes running through 1 to 255, so that no zero byte cuts them.
std::string Bytes(std::size_t length, unsigned seed) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) {
    bytes[i] = static_cast<char>((seed + i * 7) % 255 + 1);
  }
  return bytes;
}

std::string Base64(const std::string& bytes) { return tk::Encode64(bytes); }

struct BlockCase {
  std::string name;
  std::string file;
  Entries entries;  // what the load gives; a save writes them back as CR LF lines
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

// Many entries of every length up to 40 bytes, their lines ended in turn by
// CR LF, LF and CR CR LF, filling several blocks.
BlockCase ManyBlocks() {
  BlockCase c{"ManyBlocks", {}, {}};
  const char* const lineEnds[] = {"\r\n", "\n", "\r\r\n"};
  for (unsigned i = 0; c.file.size() < 6 * kBlock; ++i) {
    c.entries.emplace_back(Bytes(1 + i % 40, i), Bytes(i % 23, i + 1));
    c.file += Base64(c.entries.back().first) + lineEnds[i % 3];
    c.file += Base64(c.entries.back().second) + lineEnds[(i + 1) % 3];
  }
  return c;
}

// A 1 MiB password whose Base64 line holds a CR every 1000 characters, so
// that CRs fall inside every block the line crosses.
BlockCase LongPasswordWithCrs() {
  const std::string password = Bytes(1 << 20, 5);
  std::string line = Base64(password);
  for (std::size_t at = 1000; at < line.size(); at += 1001) line.insert(at, 1, '\r');
  return {"LongPasswordWithCrs", "YQ==\r\n" + line + "\r\nYg==\r\nYw==\r\n",
          {{"a", password}, {"b", "c"}}};
}

std::vector<BlockCase> BlockCases() {
  const std::string longLogin = Bytes(1 << 20, 3);
  return {
      // "abcdef" starts six bytes before the block's end and ends in the next.
      {"LineAcrossBlockEnd", Lead(kBlock - 6) + "YWJjZGVm\r\nYg==\r\n",
       {LeadEntry(kBlock - 6), {"abcdef", "b"}}},
      {"CrEndsBlockLfStartsNext", Lead(kBlock - 5) + "YWJj\r" + "\nYg==\r\n",
       {LeadEntry(kBlock - 5), {"abc", "b"}}},
      {"LfEndsBlock", Lead(kBlock - 5) + "YWJj\n" + "Yg==",
       {LeadEntry(kBlock - 5), {"abc", "b"}}},
      {"FileOfOneBlockEndingInCrLf", Lead(kBlock - 12) + "YWJj\r\nYg==\r\n",
       {LeadEntry(kBlock - 12), {"abc", "b"}}},
      {"FileOfOneBlockWithoutFinalLineEnd", Lead(kBlock - 10) + "YWJj\r\nYg==",
       {LeadEntry(kBlock - 10), {"abc", "b"}}},
      // The last block ends right after a login: its password is empty.
      {"FileOfOneBlockEndingAfterALogin", Lead(kBlock - 6) + "YWJj\r\n",
       {LeadEntry(kBlock - 6), {"abc", ""}}},
      // A zero byte right after the block's end: the login is empty there.
      {"ZeroLoginAfterBlockEnd", Lead(kBlock) + "AGE=\r\nYQ==\r\nYg==\r\n",
       {LeadEntry(kBlock), {"a", "b"}}},
      {"LongLogin", Base64(longLogin) + "\r\nYg==\r\n", {{longLogin, "b"}}},
      LongPasswordWithCrs(),
      ManyBlocks(),
  };
}

class BlockLoadTest : public RecordBookTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockLoadTest, LoadsAsLineByLineAndSavesBack) {
  const BlockCase& c = GetParam();
  WriteBytes(RecordPath(), c.file);
  ASSERT_EQ(Difference(ReadLineByLine(RecordPath()), c.entries), "")
      << "the case disagrees with READ_STRING's reading of its own file";

  pb::LoadRecordFile();
  EXPECT_EQ(Difference(EntriesOf(pb::RecordBook()), c.entries), "") << "entries loaded";

  ASSERT_TRUE(Told(pb::SaveRecordFile())) << "save failed";
  EXPECT_TRUE(ReadBytes(RecordPath()) == RecordFileOf(c.entries)) << "bytes written by the save";
  EXPECT_TRUE(Failures().empty()) << "a good save reports nothing";

  ResetBook();
  pb::LoadRecordFile();
  EXPECT_EQ(Difference(EntriesOf(pb::RecordBook()), c.entries), "") << "entries after load, save, load";
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockLoadTest, ::testing::ValuesIn(BlockCases()), CaseName());

// Random files of several blocks, of every kind of line (Base64 of any
// bytes, zero bytes included; pad and stray characters; empty lines) and
// every line end, so that line ends and CRs fall on block ends in every way.
std::string RandomFileOfBlocks(std::mt19937& random) {
  static const std::string kStray = "=*- \x80\xFF";
  static const char* const kLineEnds[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r"};
  const std::size_t size = 3 * kBlock + random() % kBlock;
  std::string file;
  while (file.size() < size) {
    std::string bytes(random() % 60, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() % 256);
    std::string line = random() % 8 == 0 ? std::string{} : Base64(bytes);
    if (random() % 4 == 0) {
      line.insert(random() % (line.size() + 1), 1, kStray[random() % kStray.size()]);
    }
    file += line + kLineEnds[random() % 5];
  }
  return file;
}

TEST_F(RecordBookTest, LoadOfRandomFilesOfSeveralBlocksMatchesLineByLineReading) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 6; ++round) {
    const std::string file = RandomFileOfBlocks(random);
    WriteBytes(RecordPath(), file);
    const Entries expected = ReadLineByLine(RecordPath());
    ResetBook();
    pb::LoadRecordFile();
    ASSERT_EQ(Difference(EntriesOf(pb::RecordBook()), expected), "") << "file #" << round;
    ASSERT_TRUE(Told(pb::SaveRecordFile())) << "save of file #" << round;
    ASSERT_TRUE(ReadBytes(RecordPath()) == RecordFileOf(expected)) << "save of file #" << round;
  }
}

// Every element of the book through ENCODE64 and WRITE_STRINGN, a line at a
// time, into `path`: the bytes a save must write.
std::string WrittenLineByLine(const std::filesystem::path& path, TkList* book) {
  const HANDLE file = CREATE_FILE(path.string().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << "CREATE_FILE failed, error " << GetLastError();
  for (TkElement* element = FIRSTELEMENT(book); element != nullptr; element = NEXTELEMENT(book)) {
    const std::string value = tk::TakeString(GETLIST_S(book));
    const std::string line =
        tk::TakeString(ENCODE64(value.data(), static_cast<int32_t>(value.size())));
    EXPECT_EQ(WRITE_STRINGN(file, line.c_str()), 1) << "WRITE_STRINGN failed";
  }
  CLOSE_FILE(file);
  return ReadBytes(path);
}

TEST_F(RecordBookTest, SaveOfALargeBookWritesWhatLineByLineWritingWould) {
  Entries book;
  for (unsigned i = 0; i < 20000; ++i) {
    book.emplace_back(Bytes(1 + i % 37, i), i % 5 == 0 ? std::string{} : Bytes(i % 29, i + 2));
  }
  // One line longer than a whole block.
  book.emplace_back("long", Bytes(3 * pb::kRecordWriteBlock, 9));
  book.emplace_back("last", "entry");
  Preload(book);

  ASSERT_TRUE(Told(pb::SaveRecordFile())) << "save failed";
  const std::string saved = ReadBytes(RecordPath());
  const std::string expected = WrittenLineByLine(folder() / "line_by_line.txt", pb::RecordBook());
  EXPECT_GT(expected.size(), 8 * pb::kRecordWriteBlock) << "the book fills too few blocks";
  EXPECT_EQ(saved.size(), expected.size()) << "size of the saved file";
  EXPECT_TRUE(saved == expected) << "the save differs from line-by-line writing at byte "
                                 << std::mismatch(saved.begin(), saved.end(), expected.begin(),
                                                  expected.end()).first - saved.begin();
  EXPECT_FALSE(Exists(TemporaryPath())) << "a save leaves no temporary file";
}

}  // namespace
}  // namespace tktest
