// A save cut off part-way leaves the old record file whole, and the
// temporary file it leaves, hidden like the record file from its creation,
// is removed by the next start; so does a save that merges another
// program's change.  The test program starts itself again as a helper that
// saves a large book over and over; the helper is frozen and killed while
// its first save is half written.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "app/book/record_book.h"
#include "app/book/record_file.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

constexpr std::string_view kSaveForeverFlag = "--save-forever";
constexpr std::string_view kMergeForeverFlag = "--merge-forever";

// Large enough that one save takes far longer than one look at the
// temporary file.
Entries LargeBook() {
  Entries book;
  for (int i = 0; i < 60000; ++i) {
    const std::string number = std::to_string(i);
    book.emplace_back("login-" + number + "-of-a-large-book", "password-" + number);
  }
  return book;
}

void IgnoreFailure(const SaveFailure&) {}

[[noreturn]] void SaveForever() {
  pb::CreateRecordBook();
  Fill(pb::RecordBook(), LargeBook());
  pb::SetSaveFailureReporter(&IgnoreFailure);
  for (;;) Tell(pb::SaveRecordFile());
}

// Loads the record file, then over and over plays another program that
// writes a large book over it in place and makes a change of its own,
// whose save merges the two.
[[noreturn]] void MergeForever() {
  pb::CreateRecordBook();
  pb::LoadRecordFile();
  pb::SetSaveFailureReporter(&IgnoreFailure);
  const std::string theirs = RecordFileOf(LargeBook());
  for (int change = 0;; ++change) {
    WriteBytes(pb::kRecordFilePath, theirs);
    Tell(pb::AddEntry(("ours-" + std::to_string(change)).c_str(), "merged"));
  }
}

// The temporary file's size, or -1 while there is none.
int64_t SizeOf(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.string().c_str(), GetFileExInfoStandard, &data)) return -1;
  return static_cast<int64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

// What the helper left when it was frozen and killed.
struct CutOff {
  bool done = false;  // caught with its temporary file part-written
  int64_t partSize = -1;
  DWORD partAttributes = INVALID_FILE_ATTRIBUTES;
};

// Starts the helper with `flag` in the test's folder and kills it once its
// temporary file holds more than nothing and less than `fullSize` bytes.
CutOff RunAndCutOff(std::string_view flag, int64_t fullSize, const std::filesystem::path& folder,
                    const std::filesystem::path& temporary) {
  CutOff cut;
  char program[MAX_PATH];
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string command = "\"" + std::string(program) + "\" " + std::string(flag);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION helper{};
  if (!CreateProcessA(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.string().c_str(), &startup, &helper)) {
    ADD_FAILURE() << "CreateProcessA failed, error " << GetLastError();
    return cut;
  }
  // Freeze the helper as soon as its temporary file holds part of the book;
  // frozen, its state cannot move on between the look and the kill.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    if (SizeOf(temporary) > 0) {
      SuspendThread(helper.hThread);
      cut.partSize = SizeOf(temporary);
      cut.partAttributes = GetFileAttributesA(temporary.string().c_str());
      if (cut.partSize > 0 && cut.partSize < fullSize) {
        cut.done = true;
        break;
      }
      ResumeThread(helper.hThread);
    }
    if (WaitForSingleObject(helper.hProcess, 1) == WAIT_OBJECT_0) break;  // the helper died
  }
  TerminateProcess(helper.hProcess, 1);
  WaitForSingleObject(helper.hProcess, 10000);
  CloseHandle(helper.hThread);
  CloseHandle(helper.hProcess);
  return cut;
}

struct CutOffCase {
  const char* name;
  DWORD attributes;  // the record file's, before the helper saves
};

void PrintTo(const CutOffCase& c, std::ostream* os) { *os << c.name; }

const CutOffCase kCutOffCases[] = {
    {"PlainRecordFile", FILE_ATTRIBUTE_NORMAL},
    {"HiddenRecordFile", FILE_ATTRIBUTE_HIDDEN},
};

class CutOffTest : public RecordBookTest, public ::testing::WithParamInterface<CutOffCase> {};

TEST_P(CutOffTest, KeepsTheOldFileAndTheNextStartRemovesWhatIsLeft) {
  const std::string old = RecordFileOf({{"a", "b"}});
  WriteBytes(RecordPath(), old);
  const DWORD attributes = GetParam().attributes;
  ASSERT_TRUE(SetFileAttributesA(RecordPath().string().c_str(), attributes))
      << "error " << GetLastError();
  const bool hidden = (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
  if (hidden && (GetFileAttributesA(RecordPath().string().c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0) {
    GTEST_SKIP() << "the file system does not hold the hidden attribute";
  }
  const auto fullSize = static_cast<int64_t>(RecordFileOf(LargeBook()).size());

  const CutOff cut = RunAndCutOff(kSaveForeverFlag, fullSize, folder(), TemporaryPath());
  const bool cutOff = cut.done;
  const int64_t partSize = cut.partSize;
  const DWORD partAttributes = cut.partAttributes;
  ASSERT_TRUE(cutOff) << "the helper was not caught part-way through a save (temporary file "
                      << partSize << " of " << fullSize << " bytes)";
  EXPECT_EQ(ReadBytes(RecordPath()), old)
      << "the record file must be the old one, byte for byte, after a save was cut off";
  EXPECT_EQ((partAttributes & FILE_ATTRIBUTE_HIDDEN) != 0, hidden)
      << std::hex << "the half-written temporary file shows attributes " << partAttributes
      << ": it must be hidden exactly when the record file is, from its creation";

  // The next start removes the half-written book.
  ASSERT_TRUE(Exists(TemporaryPath()));
  pb::LoadRecordFile();
  EXPECT_FALSE(Exists(TemporaryPath())) << "the start left the temporary file lying about";
  EXPECT_EQ(EntriesOf(pb::RecordBook()), (Entries{{"a", "b"}}));
  Tell(pb::AddEntry("c", "d"));
  EXPECT_TRUE(Failures().empty());
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"a", "b"}, {"c", "d"}}));
  EXPECT_FALSE(Exists(TemporaryPath()));
}

INSTANTIATE_TEST_SUITE_P(CutOff, CutOffTest, ::testing::ValuesIn(kCutOffCases), CaseName());

// Killed while it writes the merge of another program's large book with
// its own change, the helper leaves that program's file whole.
TEST_F(RecordBookTest, AMergedSaveCutOffKeepsTheOtherProgramsFile) {
  WriteBytes(RecordPath(), RecordFileOf({{"a", "b"}}));
  const std::string theirs = RecordFileOf(LargeBook());
  const CutOff cut = RunAndCutOff(kMergeForeverFlag, static_cast<int64_t>(theirs.size()),
                                  folder(), TemporaryPath());
  ASSERT_TRUE(cut.done) << "the helper was not caught part-way through a merged save "
                        << "(temporary file " << cut.partSize << " bytes)";
  EXPECT_EQ(ReadBytes(RecordPath()), theirs)
      << "the record file must be the other program's, byte for byte";
  pb::LoadRecordFile();
  EXPECT_FALSE(Exists(TemporaryPath())) << "the start left the temporary file lying about";
  EXPECT_EQ(EntriesOf(pb::RecordBook()), LargeBook());
}

// Whatever a save cut off before its move left, hidden or read-only too.
struct LeftoverCase {
  const char* name;
  DWORD attributes;
};

void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

const LeftoverCase kLeftoverCases[] = {
    {"Plain", FILE_ATTRIBUTE_NORMAL},
    {"Hidden", FILE_ATTRIBUTE_HIDDEN},
    {"ReadOnlyHiddenSystem",
     FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
};

class LeftoverTest : public RecordBookTest, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftoverTest, TheStartRemovesIt) {
  for (const bool withRecordFile : {true, false}) {
    SCOPED_TRACE(withRecordFile ? "beside a record file" : "without a record file");
    if (withRecordFile) WriteBytes(RecordPath(), RecordFileOf({{"a", "b"}}));
    WriteBytes(TemporaryPath(), RecordFileOf({{"a", "b"}, {"deleted", "entry"}}));
    ASSERT_TRUE(SetFileAttributesA(TemporaryPath().string().c_str(), GetParam().attributes));
    ResetBook();
    pb::LoadRecordFile();
    EXPECT_FALSE(Exists(TemporaryPath()));
    const Entries expected = withRecordFile ? Entries{{"a", "b"}} : Entries{};
    EXPECT_EQ(EntriesOf(pb::RecordBook()), expected);
    if (withRecordFile) std::filesystem::remove(RecordPath());
  }
}

INSTANTIATE_TEST_SUITE_P(Leftovers, LeftoverTest, ::testing::ValuesIn(kLeftoverCases), CaseName());

}  // namespace
}  // namespace tktest

int main(int argc, char** argv) {
  if (argc > 1 && argv[1] == tktest::kSaveForeverFlag) tktest::SaveForever();
  if (argc > 1 && argv[1] == tktest::kMergeForeverFlag) tktest::MergeForever();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
