// A record file with lines that a save never writes is found at the load
// (the first such line's number), and its own bytes are kept in a copy
// beside it before the first save replaces it; later saves leave that copy
// alone.  A file the program wrote itself is never taken for damaged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

// The files in data\ whose names start with `stem`.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& stem) {
  std::vector<std::filesystem::path> found;
  for (const auto& item : std::filesystem::directory_iterator(folder / "data")) {
    if (item.path().filename().string().rfind(stem, 0) == 0) found.push_back(item.path());
  }
  return found;
}

struct DamageCase {
  const char* name;
  std::string bytes;   // the record file
  int64_t firstLine;   // the first line a save never writes
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// "alice" is YWxpY2U=, "secret" c2VjcmV0, "bob" Ym9i, "pw" cHc=.
const DamageCase kDamageCases[] = {
    {"NotBase64", "YWxpY2U=\r\n!!not base64!!\r\n", 2},
    {"PadMissing", "YWxpY2U\r\nc2VjcmV0\r\n", 1},
    {"SpaceInside", "YWxp Y2U=\r\nc2VjcmV0\r\n", 1},
    {"SpareBitsSet", "YWxpY2V=\r\nc2VjcmV0\r\n", 1},
    {"SpareBitsSetBeforeTwoPads", "Yh==\r\nc2VjcmV0\r\n", 1},
    {"ThreePads", "YWxpY2U=\r\nc2VjcmV0\r\nY===\r\ncHc=\r\n", 3},
    {"PadInTheMiddle", "YQ==Yg==\r\nc2VjcmV0\r\n", 1},
    {"ZeroByteInText", "YQBi\r\nc2VjcmV0\r\n", 1},
    {"EmptyLoginLine", "\r\nYWxpY2U=\r\nc2VjcmV0\r\n", 1},
    {"PadOnlyLogin", "====\r\nYWxpY2U=\r\nc2VjcmV0\r\n", 1},
    {"LaterEntry", "YWxpY2U=\r\nc2VjcmV0\r\nYm9i\r\ncHc=\r\nYm9i-\r\ncHc=\r\n", 5},
    {"LatePassword", "YWxpY2U=\r\nc2VjcmV0\r\nYm9i\r\ncHc\r\n", 4},
    // The first of two, not the last.
    {"TwoDamagedLines", "YWxpY2U=\r\n!!\r\nYm9i\r\n??\r\n", 2},
};

class DamageTest : public RecordBookTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, IsFoundAndTheFileIsKeptBeforeTheFirstSave) {
  const DamageCase& c = GetParam();
  WriteBytes(RecordPath(), c.bytes);
  pb::LoadRecordFile();
  EXPECT_EQ(pb::RecordFileFirstDamagedLine(), c.firstLine);
  EXPECT_TRUE(FilesStartingWith(folder(), "Dat.dat.damaged-").empty())
      << "the load itself makes no copy";

  ASSERT_EQ(Told(pb::AddEntry("new-login", "new-password")), pb::BookChange::kSaved);
  ASSERT_TRUE(Failures().empty()) << Failures()[0].message;
  const auto copies = FilesStartingWith(folder(), "Dat.dat.damaged-");
  ASSERT_EQ(copies.size(), 1u) << "one copy of the damaged file before the first save";
  EXPECT_EQ(ReadBytes(copies[0]), c.bytes) << "the copy holds the file's own bytes";
  Entries saved = EntriesOf(pb::RecordBook());
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(saved));

  ASSERT_EQ(Told(pb::AddEntry("another-login", "another-password")), pb::BookChange::kSaved);
  const auto after = FilesStartingWith(folder(), "Dat.dat.damaged-");
  ASSERT_EQ(after.size(), 1u) << "a later save makes no second copy";
  EXPECT_EQ(ReadBytes(after[0]), c.bytes) << "a later save leaves the copy alone";
}

INSTANTIATE_TEST_SUITE_P(Damaged, DamageTest, ::testing::ValuesIn(kDamageCases), CaseName());

// Texts that come close to what a damaged line holds: every byte but zero,
// pad characters, line-end bytes, texts of one to four bytes, a long one,
// and empty passwords.
Entries OddEntries() {
  Entries entries;
  std::string everyByte;
  for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  entries.emplace_back(everyByte, "");
  entries.emplace_back("====", "\r\n");
  entries.emplace_back("\r", "\n");
  entries.emplace_back(" ", "  ");
  for (const char* text : {"a", "ab", "abc", "abcd"}) {
    entries.emplace_back(std::string("login-") + text, text);
  }
  entries.emplace_back(std::string(5000, '\xff'), std::string(4999, '='));
  entries.emplace_back("YWxpY2U=", "");
  entries.emplace_back("-_+/", "\x80\x81");
  return entries;
}

TEST_F(RecordBookTest, AFileTheProgramWroteIsNeverDamaged) {
  const Entries entries = OddEntries();
  Preload(entries);
  ASSERT_TRUE(Told(pb::SaveRecordFile()));
  const std::string written = ReadBytes(RecordPath());

  ResetBook();
  pb::LoadRecordFile();
  EXPECT_EQ(EntriesOf(pb::RecordBook()), entries);
  EXPECT_EQ(pb::RecordFileFirstDamagedLine(), 0);
  ASSERT_EQ(Told(pb::AddEntry("one-more", "entry")), pb::BookChange::kSaved);
  EXPECT_TRUE(FilesStartingWith(folder(), "Dat.dat.damaged-").empty())
      << "a file the program wrote is not copied as damaged";
  EXPECT_TRUE(Failures().empty());
}

TEST_F(RecordBookTest, AnEarlierDamagedCopyIsNeverOverwritten) {
  const std::string damaged = "YWxpY2U\r\nc2VjcmV0\r\n";
  // Copies of the same second: the later run must pick another name.
  for (int run = 0; run < 3; ++run) {
    WriteBytes(RecordPath(), damaged + std::string(static_cast<std::size_t>(run), '!'));
    ResetBook();
    pb::LoadRecordFile();
    ASSERT_EQ(Told(pb::AddEntry("x", "y")), pb::BookChange::kSaved);
  }
  std::vector<std::string> kept;
  for (const auto& copy : FilesStartingWith(folder(), "Dat.dat.damaged-")) {
    kept.push_back(ReadBytes(copy));
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{damaged, damaged + "!", damaged + "!!"}));
}

TEST_F(RecordBookTest, ADamagedFileThatCannotBeCopiedIsNotReplaced) {
  const std::string damaged = "YWxpY2U\r\nc2VjcmV0\r\n";
  WriteBytes(RecordPath(), damaged);
  pb::LoadRecordFile();
  // Another program holds the file without sharing: it cannot be copied.
  const HANDLE held = CreateFileA(RecordPath().string().c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  const pb::BookChange change = Told(pb::AddEntry("bob", "hunter2"));
  CloseHandle(held);
  EXPECT_EQ(change, pb::BookChange::kSaveFailed);
  ASSERT_EQ(Failures().size(), 1u);
  EXPECT_EQ(Failures()[0].error, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_NE(Failures()[0].message.find("copy of its original bytes"), std::string::npos)
      << Failures()[0].message;
  EXPECT_EQ(ReadBytes(RecordPath()), damaged) << "the file was replaced without its copy";
  EXPECT_TRUE(pb::HasUnsavedChanges());

  // Free again, the next save keeps the copy first.
  ASSERT_EQ(Told(pb::AddEntry("carol", "pw")), pb::BookChange::kSaved);
  const auto copies = FilesStartingWith(folder(), "Dat.dat.damaged-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadBytes(copies[0]), damaged);
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(EntriesOf(pb::RecordBook())));
}

}  // namespace
}  // namespace tktest
