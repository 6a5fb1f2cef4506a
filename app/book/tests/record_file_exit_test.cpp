// Changes that could not be written are not lost when the program ends:
// the save is tried once more, and when the record file still cannot take
// them (or must stay as another program made it) the whole book goes to a
// new data\Dat.unsaved-YYYYMMDD-HHMMSS.dat in the record file's format.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

std::vector<std::filesystem::path> UnsavedCopies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& item : std::filesystem::directory_iterator(folder / "data")) {
    const std::string name = item.path().filename().string();
    if (name.rfind("Dat.unsaved-", 0) == 0 && name.size() > 4 &&
        name.compare(name.size() - 4, 4, ".dat") == 0) {
      found.push_back(item.path());
    }
  }
  return found;
}

const Entries kOnFile = {{"alice", "secret"}};
const Entries kInMemory = {{"alice", "secret"}, {"bob", "hunter2"}};

struct ExitCase {
  const char* name;
  // Loads the book from a record file holding kOnFile and then makes a
  // change (bob) that cannot be saved.
  std::function<void(const std::filesystem::path& record)> failChange;
  // Puts the obstacle out of the way before the program ends, or not.
  std::function<void(const std::filesystem::path& record)> beforeExit;
  pb::ExitSave::Kind kind;       // what the exit comes to
  std::string recordAfter;   // the record file's bytes after it
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

void Load() { pb::LoadRecordFile(); }
void AddBob() { ASSERT_EQ(Told(pb::AddEntry("bob", "hunter2")), pb::BookChange::kSaveFailed); }
void MakeReadOnly(const std::filesystem::path& record) {
  SetFileAttributesA(record.string().c_str(), FILE_ATTRIBUTE_READONLY);
}
void MakeWritable(const std::filesystem::path& record) {
  SetFileAttributesA(record.string().c_str(), FILE_ATTRIBUTE_NORMAL);
}
void Nothing(const std::filesystem::path&) {}

// With a line no save writes, which keeps the save from merging it.
const std::string kOtherProgram = RecordFileOf({{"other", "program"}}) + "not*Base64\r\n";

const ExitCase kExitCases[] = {
    {"ReadOnlyStill",
     [](const auto& record) {
       Load();
       MakeReadOnly(record);
       AddBob();
     },
     Nothing, pb::ExitSave::kCopied, RecordFileOf(kOnFile)},
    {"ReadOnlyNoLonger",
     [](const auto& record) {
       Load();
       MakeReadOnly(record);
       AddBob();
     },
     MakeWritable, pb::ExitSave::kSaved, RecordFileOf(kInMemory)},
    {"ChangedByAnotherProgramPastMerging",
     [](const auto& record) {
       Load();
       // Another size, so the stamp differs whatever the clock's grain.
       WriteBytes(record, kOtherProgram);
       AddBob();
     },
     Nothing, pb::ExitSave::kCopied, kOtherProgram},
    {"UnreadAtStart",
     [](const auto& record) {
       const HANDLE held = CreateFileA(record.string().c_str(), GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
       Load();
       CloseHandle(held);
       ASSERT_NE(pb::RecordFileUnreadError(), 0u);
       // The book lacks alice: it was not read.
       ASSERT_EQ(Told(pb::AddEntry("alice", "secret")), pb::BookChange::kSaveFailed);
       AddBob();
     },
     Nothing, pb::ExitSave::kCopied, RecordFileOf(kOnFile)},
};

class ExitTest : public RecordBookTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, TriesOnceMoreThenCopiesTheWholeBook) {
  const ExitCase& c = GetParam();
  WriteBytes(RecordPath(), RecordFileOf(kOnFile));
  c.failChange(RecordPath());
  if (HasFatalFailure()) return;
  EXPECT_TRUE(pb::HasUnsavedChanges());
  c.beforeExit(RecordPath());

  const std::size_t reported = Failures().size();
  const pb::ExitSave kept = pb::SaveBeforeExit();
  EXPECT_EQ(kept.kind, c.kind);
  EXPECT_EQ(Failures().size(), reported) << "the last try reports nothing itself";
  MakeWritable(RecordPath());
  EXPECT_EQ(ReadBytes(RecordPath()), c.recordAfter);
  const auto copies = UnsavedCopies(folder());
  if (c.kind == pb::ExitSave::kCopied) {
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(std::filesystem::path(kept.copy).filename(), copies[0].filename());
    EXPECT_EQ(ReadBytes(copies[0]), RecordFileOf(kInMemory)) << "the copy holds the whole book";
  } else {
    EXPECT_TRUE(copies.empty());
    EXPECT_FALSE(pb::HasUnsavedChanges());
  }
}

INSTANTIATE_TEST_SUITE_P(Exits, ExitTest, ::testing::ValuesIn(kExitCases), CaseName());

TEST_F(RecordBookTest, NothingUnsavedMeansNothingWrittenAtExit) {
  WriteBytes(RecordPath(), RecordFileOf(kOnFile));
  pb::LoadRecordFile();
  ASSERT_EQ(Told(pb::AddEntry("bob", "hunter2")), pb::BookChange::kSaved);
  EXPECT_FALSE(pb::HasUnsavedChanges());
  EXPECT_EQ(pb::SaveBeforeExit().kind, pb::ExitSave::kNothingUnsaved);
  EXPECT_TRUE(UnsavedCopies(folder()).empty());
}

TEST_F(RecordBookTest, AnEarlierUnsavedCopyIsNeverOverwritten) {
  WriteBytes(RecordPath(), RecordFileOf(kOnFile));
  pb::LoadRecordFile();
  MakeReadOnly(RecordPath());
  ASSERT_EQ(Told(pb::AddEntry("bob", "hunter2")), pb::BookChange::kSaveFailed);
  ASSERT_EQ(pb::SaveBeforeExit().kind, pb::ExitSave::kCopied);
  ASSERT_EQ(Told(pb::AddEntry("carol", "pw")), pb::BookChange::kSaveFailed);
  ASSERT_EQ(pb::SaveBeforeExit().kind, pb::ExitSave::kCopied);
  MakeWritable(RecordPath());
  std::vector<std::string> kept;
  for (const auto& copy : UnsavedCopies(folder())) kept.push_back(ReadBytes(copy));
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected = {RecordFileOf(kInMemory),
                                       RecordFileOf({{"alice", "secret"}, {"bob", "hunter2"},
                                                     {"carol", "pw"}})};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
}

TEST_F(RecordBookTest, ABookThatCanBeWrittenNowhereIsSaidSo) {
  // No data folder: neither the record file nor a copy can be written.
  Preload(kInMemory);
  std::filesystem::remove_all(folder() / "data");
  ASSERT_EQ(Told(pb::AddEntry("carol", "pw")), pb::BookChange::kSaveFailed);
  const pb::ExitSave kept = pb::SaveBeforeExit();
  EXPECT_EQ(kept.kind, pb::ExitSave::kNowhere);
  EXPECT_EQ(kept.error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  std::filesystem::create_directory(folder() / "data");
}

}  // namespace
}  // namespace tktest
