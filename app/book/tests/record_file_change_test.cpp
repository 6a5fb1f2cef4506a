// Another program changes data\Dat.dat while the book runs (a backup put
// back, a sync tool, another copy of the program on a synced folder): the
// next save merges what it wrote with the book, so that neither side's
// entries are lost.  A changed file that cannot be read clean is never
// merged nor replaced.  A file that is merely gone is written anew.

#include "app/book/record_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/book/merged_save.h"
#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

const Entries kLoaded = {{"alice", "secret"}, {"bob", "hunter2"}};
// The book after the program's own save of one more entry.
const Entries kSaved = {{"alice", "secret"}, {"bob", "hunter2"}, {"erin", "e1"}};
// The other program's book: as long in the file as kSaved, so that only
// the time or the file's identity can tell the two apart.
const Entries kTheirs = {{"carol", "secret"}, {"dan", "hunter2"}, {"gina", "g1"}};

FILETIME LastWrite(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(path.string().c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// Sets a file's last-write time, as a copy or restore program does.
void SetLastWrite(const std::filesystem::path& path, FILETIME time) {
  const HANDLE file = CreateFileA(path.string().c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time)) << "error " << GetLastError();
  CloseHandle(file);
}

FILETIME Shifted(FILETIME time, int64_t seconds) {
  ULARGE_INTEGER value{};
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  value.QuadPart += static_cast<uint64_t>(seconds * 10'000'000);
  return {value.LowPart, value.HighPart};
}

// The other program's ways of changing the record file after the load.
void RewriteInPlaceLonger(const std::filesystem::path& record) {
  WriteBytes(record, RecordFileOf({{"carol", "a much longer password than before"}}));
}
// The same number of bytes as the program's last save, in place, with the
// time of a backup a day old or of a write two seconds later.
void RewriteInPlaceShiftingTheTime(const std::filesystem::path& record, int64_t seconds) {
  const FILETIME saved = LastWrite(record);
  WriteBytes(record, RecordFileOf(kTheirs));
  ASSERT_EQ(ReadBytes(record).size(), RecordFileOf(kSaved).size());
  SetLastWrite(record, Shifted(saved, seconds));
}
void RewriteInPlaceWithAnOlderTime(const std::filesystem::path& record) {
  RewriteInPlaceShiftingTheTime(record, -24 * 3600);
}
void RewriteInPlaceTwoSecondsLater(const std::filesystem::path& record) {
  RewriteInPlaceShiftingTheTime(record, 2);
}
// A copy moved over the file, with the very time and size of the file it
// replaces: only the file's identity has changed.
void ReplaceByACopyOfTheSameTimeAndSize(const std::filesystem::path& record) {
  const std::filesystem::path copy = record.parent_path() / "restored.dat";
  WriteBytes(copy, RecordFileOf(kTheirs));
  ASSERT_EQ(ReadBytes(copy).size(), ReadBytes(record).size());
  SetLastWrite(copy, LastWrite(record));
  ASSERT_TRUE(MoveFileExA(copy.string().c_str(), record.string().c_str(),
                          MOVEFILE_REPLACE_EXISTING))
      << "error " << GetLastError();
}
void CreateWhereThereWasNone(const std::filesystem::path& record) {
  WriteBytes(record, RecordFileOf(kTheirs));
}

struct ChangeCase {
  const char* name;
  bool fileAtStart;
  void (*change)(const std::filesystem::path& record);
  Entries theirs;  // what the file holds after the change
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

const ChangeCase kChangeCases[] = {
    {"RewrittenInPlaceLonger", true, RewriteInPlaceLonger,
     {{"carol", "a much longer password than before"}}},
    {"RewrittenInPlaceWithAnOlderTime", true, RewriteInPlaceWithAnOlderTime, kTheirs},
    {"RewrittenInPlaceTwoSecondsLater", true, RewriteInPlaceTwoSecondsLater, kTheirs},
    {"ReplacedByACopyOfTheSameTimeAndSize", true, ReplaceByACopyOfTheSameTimeAndSize, kTheirs},
    {"CreatedAfterAStartWithoutOne", false, CreateWhereThereWasNone, kTheirs},
};

class ChangedElsewhereTest : public RecordBookTest, public ::testing::WithParamInterface<ChangeCase> {};

// What the other program wrote replaces every entry this run only read,
// so the merge is its book with this run's add after it; the save after
// that one is this run's own again.
TEST_P(ChangedElsewhereTest, TheNextSaveMergesTheOtherProgramsFile) {
  const ChangeCase& c = GetParam();
  if (c.fileAtStart) {
    WriteBytes(RecordPath(), RecordFileOf(kLoaded));
    pb::LoadRecordFile();
    // The next save compares with what this one wrote, not with the load.
    Tell(pb::AddEntry("erin", "e1"));
    ASSERT_TRUE(Failures().empty()) << Failures()[0].message;
    ASSERT_EQ(ReadBytes(RecordPath()), RecordFileOf(kSaved));
  } else {
    pb::LoadRecordFile();
  }

  c.change(RecordPath());
  ASSERT_EQ(ReadBytes(RecordPath()), RecordFileOf(c.theirs));
  const pb::BookChange added = Told(pb::AddEntry("frank", "f1"));
  EXPECT_EQ(added, pb::BookChange::kSaved);
  EXPECT_TRUE(added.save.merged);
  EXPECT_TRUE(Failures().empty()) << Failures()[0].message;
  Entries merged = c.theirs;
  merged.emplace_back("frank", "f1");
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(merged)) << "the other program's entries were lost";
  EXPECT_EQ(EntriesOf(pb::RecordBook()), merged);
  EXPECT_FALSE(Exists(TemporaryPath())) << "a merged save removes its temporary file";

  const pb::BookChange deleted = Told(pb::DeleteEntry(0));
  EXPECT_EQ(deleted, pb::BookChange::kSaved);
  EXPECT_FALSE(deleted.save.merged) << "the file written by the merge is this run's own";
  merged.erase(merged.begin());
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(merged));
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedElsewhereTest, ::testing::ValuesIn(kChangeCases),
                         CaseName());

// A record file deleted since the load holds nothing another program
// wrote, while the book is all the user still has: it is written anew.
TEST_F(RecordBookTest, ARecordFileDeletedSinceTheLoadIsWrittenAnew) {
  WriteBytes(RecordPath(), RecordFileOf(kLoaded));
  pb::LoadRecordFile();
  ASSERT_TRUE(DeleteFileA(RecordPath().string().c_str())) << "error " << GetLastError();
  Tell(pb::AddEntry("erin", "e1"));
  EXPECT_TRUE(Failures().empty()) << Failures()[0].message;
  Entries ours = kLoaded;
  ours.emplace_back("erin", "e1");
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(ours));
  // What was written anew is the program's own again.
  Tell(pb::AddEntry("frank", "f1"));
  EXPECT_TRUE(Failures().empty()) << Failures()[0].message;
}

// A password both sides changed is asked about once, by its login; the
// side not kept goes to a copy beside the file, named in the outcome.
TEST_F(RecordBookTest, AConflictIsAskedOnceAndTheSideNotKeptGoesToACopy) {
  WriteBytes(RecordPath(), RecordFileOf(kLoaded));
  pb::LoadRecordFile();
  WriteBytes(RecordPath(), RecordFileOf({{"alice", "theirs"}, {"bob", "hunter2"}, {"gina", "g1"}}));
  std::vector<std::string> asked;
  pb::SetConflictChooser([&asked](pb::MergeConflict::Kind kind, std::string_view ours,
                                  std::string_view theirs) {
    EXPECT_EQ(kind, pb::MergeConflict::kPasswordsDiffer);
    asked.push_back(std::string(ours) + "/" + std::string(theirs));
    return pb::MergeSide::kTheirs;
  });
  const pb::BookChange replaced = Told(pb::ReplaceEntry(0, "alice", "ours"));
  pb::SetConflictChooser(nullptr);
  EXPECT_EQ(replaced, pb::BookChange::kSaved);
  EXPECT_EQ(asked, std::vector<std::string>{"alice/alice"});
  const Entries merged = {{"alice", "theirs"}, {"bob", "hunter2"}, {"gina", "g1"}};
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(merged));
  EXPECT_EQ(EntriesOf(pb::RecordBook()), merged);
  ASSERT_EQ(replaced.save.mergeCopies.size(), 1u);
  EXPECT_EQ(ReadBytes(replaced.save.mergeCopies[0]), RecordFileOf({{"alice", "ours"}}));
  DeleteFileA(replaced.save.mergeCopies[0].c_str());
}

// A changed file with a line no save writes (another program's, or damage)
// is not merged: every save is refused and the file left as it is, as it
// would be lost in the merge.  A new load reads it, and saves are the
// program's again.
TEST_F(RecordBookTest, AChangedFileThatIsNotCleanIsNeverMergedUntilALoad) {
  WriteBytes(RecordPath(), RecordFileOf(kLoaded));
  pb::LoadRecordFile();
  const std::string theirs = RecordFileOf({{"carol", "c1"}}) + "not*Base64\r\n";
  WriteBytes(RecordPath(), theirs);
  for (int save = 1; save <= 2; ++save) {
    EXPECT_EQ(Told(pb::AddEntry(("erin" + std::to_string(save)).c_str(), "e1")),
              pb::BookChange::kSaveFailed);
    ASSERT_EQ(Failures().size(), static_cast<std::size_t>(save));
    EXPECT_EQ(Failures().back().error, kRecordFileChangedError);
    EXPECT_EQ(ReadBytes(RecordPath()), theirs) << "the other program's file was overwritten";
  }

  ResetBook();
  pb::LoadRecordFile();
  Failures().clear();
  Tell(pb::AddEntry("frank", "f1"));
  EXPECT_TRUE(Failures().empty()) << Failures()[0].message;
}

}  // namespace
}  // namespace tktest
