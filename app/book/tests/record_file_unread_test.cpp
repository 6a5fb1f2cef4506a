// A record file that cannot be read whole at start-up (held by another
// program, access denied, a line too large for memory) is reported once the
// window shows and never overwritten.  A row the list has no room for is
// app/ui/tests/book_view_test.cpp's.
// This program's own operator new refuses blocks above a limit that a test
// sets, so that "too large for memory" needs a few megabytes, not two
// gigabytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace {

std::size_t g_largestBlock = std::numeric_limits<std::size_t>::max();

}  // namespace

// Blocks come straight from the process heap.
void* operator new(std::size_t size) {
  if (size <= g_largestBlock) {
    if (void* block = HeapAlloc(GetProcessHeap(), 0, size == 0 ? 1 : size)) return block;
  }
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
  if (block != nullptr) HeapFree(GetProcessHeap(), 0, block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace tktest {
namespace {

constexpr std::size_t kMemoryForTheTest = 1024 * 1024;

// Memory above kMemoryForTheTest per block is refused while it lives.
class ScarceMemory {
 public:
  ScarceMemory() { g_largestBlock = kMemoryForTheTest; }
  ~ScarceMemory() { g_largestBlock = std::numeric_limits<std::size_t>::max(); }
  ScarceMemory(const ScarceMemory&) = delete;
  ScarceMemory& operator=(const ScarceMemory&) = delete;
};

const Entries kBefore = {{"a", "b"}};

struct UnreadCase {
  const char* name;
  std::string file;         // the record file's bytes
  Entries loaded;           // what the load gives before it stops
  DWORD error;              // what the start-up report names
  bool holdWithoutSharing;  // another program holds the file, sharing nothing
  bool folderInItsPlace;    // data\Dat.dat is a folder
  bool scarceMemory;        // blocks above kMemoryForTheTest are refused
};

void PrintTo(const UnreadCase& c, std::ostream* os) { *os << c.name; }

std::vector<UnreadCase> UnreadCases() {
  const std::string before = RecordFileOf(kBefore);
  // A line four times the memory allowed, without a line end.
  const std::string hugeLine(4 * kMemoryForTheTest, 'A');
  return {
      {"HeldWithoutSharing", before, {}, ERROR_SHARING_VIOLATION, true, false, false},
      {"AFolderInItsPlace", "", {}, ERROR_ACCESS_DENIED, false, true, false},
      {"ALineTooLargeForMemory", before + hugeLine, kBefore, ERROR_NOT_ENOUGH_MEMORY, false,
       false, true},
      {"APasswordLineTooLargeForMemory", before + "Yw==\r\n" + hugeLine, kBefore,
       ERROR_NOT_ENOUGH_MEMORY, false, false, true},
  };
}

class UnreadTest : public RecordBookTest, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(UnreadTest, IsReportedAtStartAndNeverOverwritten) {
  const UnreadCase& c = GetParam();
  if (c.folderInItsPlace) {
    std::filesystem::create_directory(RecordPath());
  } else {
    WriteBytes(RecordPath(), c.file);
  }
  const HANDLE held = c.holdWithoutSharing
                          ? CreateFileA(RecordPath().string().c_str(), GENERIC_READ, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                          : INVALID_HANDLE_VALUE;
  {
    std::optional<ScarceMemory> scarce;
    if (c.scarceMemory) scarce.emplace();
    pb::LoadRecordFile();
  }
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);

  EXPECT_EQ(EntriesOf(pb::RecordBook()), c.loaded) << "the whole entries before the obstacle";
  EXPECT_TRUE(Failures().empty()) << "the load itself shows nothing";

  pb::ReportLoadOutcome(pb::RecordFileLoadOutcome());
  ASSERT_EQ(Failures().size(), 1u) << "the start-up must report the file it could not read";
  const SaveFailure& report = Failures()[0];
  EXPECT_EQ(report.error, c.error) << SystemErrorText(report.error);
  EXPECT_EQ(report.owner, GetActiveWindow()) << "the report belongs to the window in use";
  EXPECT_NE(report.message.find("data\\Dat.dat could not be read whole"), std::string::npos)
      << report.message;
  EXPECT_NE(report.message.find(SystemErrorText(c.error)), std::string::npos) << report.message;
  EXPECT_NE(report.message.find("start it again"), std::string::npos) << report.message;

  Tell(pb::AddEntry("e", "f"));
  Tell(pb::AddEntry("g", "h"));
  ASSERT_EQ(Failures().size(), 3u) << "every refused save must be reported";
  for (const SaveFailure& refused : {Failures()[1], Failures()[2]}) {
    EXPECT_EQ(refused.error, c.error);
    EXPECT_NE(refused.message.find("could not be read whole"), std::string::npos)
        << refused.message;
    EXPECT_NE(refused.message.find(SystemErrorText(c.error)), std::string::npos)
        << refused.message;
  }
  if (c.folderInItsPlace) {
    EXPECT_TRUE(std::filesystem::is_directory(RecordPath())) << "the folder was replaced";
  } else {
    EXPECT_TRUE(ReadBytes(RecordPath()) == c.file) << "a file not read whole was overwritten";
  }
  Entries changed = c.loaded;
  changed.emplace_back("e", "f");
  changed.emplace_back("g", "h");
  EXPECT_EQ(EntriesOf(pb::RecordBook()), changed) << "the change stays in the book";
  EXPECT_FALSE(Exists(TemporaryPath()));
}

INSTANTIATE_TEST_SUITE_P(Obstacles, UnreadTest, ::testing::ValuesIn(UnreadCases()), CaseName());

struct ReadWholeCase {
  const char* name;
  bool file;
};

void PrintTo(const ReadWholeCase& c, std::ostream* os) { *os << c.name; }

const ReadWholeCase kReadWholeCases[] = {{"AFileReadWhole", true}, {"NoFile", false}};

class ReadWholeTest : public RecordBookTest, public ::testing::WithParamInterface<ReadWholeCase> {};

TEST_P(ReadWholeTest, IsNotReported) {
  if (GetParam().file) WriteBytes(RecordPath(), RecordFileOf(kBefore));
  pb::LoadRecordFile();
  pb::ReportLoadOutcome(pb::RecordFileLoadOutcome());
  EXPECT_TRUE(Failures().empty()) << Failures()[0].message;
}

INSTANTIATE_TEST_SUITE_P(Files, ReadWholeTest, ::testing::ValuesIn(kReadWholeCases), CaseName());

}  // namespace
}  // namespace tktest
