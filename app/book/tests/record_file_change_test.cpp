// Another program changes data\Dat.dat while the book runs (a backup put
// back, a sync tool): no save of this run replaces what it wrote.  A file
// that is merely gone is written anew.

#include "app/book/record_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

const ChangeCase kChangeCases[] = {
    {"RewrittenInPlaceLonger", true, RewriteInPlaceLonger},
    {"RewrittenInPlaceWithAnOlderTime", true, RewriteInPlaceWithAnOlderTime},
    {"RewrittenInPlaceTwoSecondsLater", true, RewriteInPlaceTwoSecondsLater},
    {"ReplacedByACopyOfTheSameTimeAndSize", true, ReplaceByACopyOfTheSameTimeAndSize},
    {"CreatedAfterAStartWithoutOne", false, CreateWhereThereWasNone},
};

class ChangedElsewhereTest : public RecordBookTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedElsewhereTest, NoLaterSaveReplacesTheOtherProgramsFile) {
  const ChangeCase& c = GetParam();
  Entries ours;
  if (c.fileAtStart) {
    WriteBytes(RecordPath(), RecordFileOf(kLoaded));
    pb::LoadRecordFile();
    // The next save compares with what this one wrote, not with the load.
    Tell(pb::AddEntry("erin", "e1"));
    ASSERT_TRUE(Failures().empty()) << Failures()[0].message;
    ours = kSaved;
    ASSERT_EQ(ReadBytes(RecordPath()), RecordFileOf(ours));
  } else {
    pb::LoadRecordFile();
  }

  c.change(RecordPath());
  const std::string theirs = ReadBytes(RecordPath());
  Tell(pb::AddEntry("frank", "f1"));
  ASSERT_EQ(Failures().size(), 1u) << "the refused save must be reported";
  EXPECT_EQ(Failures()[0].error, kRecordFileChangedError);
  const std::string& message = Failures()[0].message;
  EXPECT_NE(message.find("data\\Dat.dat"), std::string::npos) << message;
  EXPECT_NE(message.find("another program has changed the file"), std::string::npos) << message;
  EXPECT_NE(message.find("left as it is"), std::string::npos) << message;
  EXPECT_NE(message.find("Close the program and start it again"), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(RecordPath()), theirs) << "the other program's file was overwritten";
  EXPECT_FALSE(Exists(TemporaryPath())) << "a refused save removes its temporary file";

  // The refusal holds for the rest of the run, whatever the change.
  EXPECT_EQ(Told(pb::DeleteEntry(0)), pb::BookChange::kSaveFailed);
  ASSERT_EQ(Failures().size(), 2u) << "every refused save must be reported";
  EXPECT_EQ(Failures()[1].error, kRecordFileChangedError);
  EXPECT_EQ(ReadBytes(RecordPath()), theirs) << "a later save overwrote the other program's file";
  ours.emplace_back("frank", "f1");
  ours.erase(ours.begin());  // row 0, deleted
  EXPECT_EQ(EntriesOf(pb::RecordBook()), ours) << "the changes stay in the book";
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

// A new load reads the other program's file, and saves are the program's
// again.
TEST_F(RecordBookTest, ALoadAfterAChangeElsewhereAllowsSavesAgain) {
  WriteBytes(RecordPath(), RecordFileOf(kLoaded));
  pb::LoadRecordFile();
  RewriteInPlaceLonger(RecordPath());
  Tell(pb::AddEntry("erin", "e1"));
  ASSERT_EQ(Failures().size(), 1u);

  ResetBook();
  pb::LoadRecordFile();
  Failures().clear();
  Tell(pb::AddEntry("frank", "f1"));
  EXPECT_TRUE(Failures().empty()) << Failures()[0].message;
  EXPECT_EQ(ReadBytes(RecordPath()),
            RecordFileOf({{"carol", "a much longer password than before"}, {"frank", "f1"}}));
}

}  // namespace
}  // namespace tktest
