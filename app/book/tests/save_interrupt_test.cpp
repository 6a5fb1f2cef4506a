// A save cut off part-way leaves the old record file whole, and the
// temporary file it leaves, hidden like the record file from its creation,
// is removed by the next start.  The test program starts itself again as a
// helper that saves a large book over and over; the helper is frozen and
// killed while its first save is half written.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

constexpr std::string_view kSaveForeverFlag = "--save-forever";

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

// The temporary file's size, or -1 while there is none.
int64_t SizeOf(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.string().c_str(), GetFileExInfoStandard, &data)) return -1;
  return static_cast<int64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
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

  char program[MAX_PATH];
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string command = "\"" + std::string(program) + "\" " + std::string(kSaveForeverFlag);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION helper{};
  ASSERT_TRUE(CreateProcessA(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             folder().string().c_str(), &startup, &helper))
      << "CreateProcessA failed, error " << GetLastError();

  // Freeze the helper as soon as its temporary file holds part of the book;
  // frozen, its state cannot move on between the look and the kill.
  bool cutOff = false;
  int64_t partSize = -1;
  DWORD partAttributes = INVALID_FILE_ATTRIBUTES;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    if (SizeOf(TemporaryPath()) > 0) {
      SuspendThread(helper.hThread);
      partSize = SizeOf(TemporaryPath());
      partAttributes = GetFileAttributesA(TemporaryPath().string().c_str());
      if (partSize > 0 && partSize < fullSize) {
        cutOff = true;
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
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
