// Another program reading the record file (an indexer, a virus scanner, a
// backup) holds it open while a save wants to replace it.  One that lets go
// within the save's retries costs nothing; one that keeps holding fails the
// save as any failed replace does: the old file stays whole and the change
// stays in the book.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/book/record_file.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

struct HeldCase {
  const char* name;
  bool letsGo;  // lets go while the save waits for it
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

const HeldCase kHeldCases[] = {
    {"LetsGoWhileTheSaveWaits", true},
    {"HoldsOnThroughTheSave", false},
};

class HeldRecordFileTest : public RecordBookTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldRecordFileTest, TheSaveWaitsForItAndNeverLosesTheOldFile) {
  const HeldCase& c = GetParam();
  const std::string old = RecordFileOf({{"alice", "secret1"}});
  WriteBytes(RecordPath(), old);
  pb::LoadRecordFile();
  // A reader as most are: it shares reading, not replacing.
  const HANDLE held = CreateFileA(RecordPath().string().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  std::atomic<bool> saveDone{false};
  std::atomic<bool> letGo{false};
  std::thread reader([&] {
    if (!c.letsGo) return;
    // A save waiting for the reader keeps its finished temporary file while
    // it tries again; a save that tried once and gave up has removed it.
    // So the reader lets go once the temporary file has stood for two of
    // the save's waits, or when the save is over.
    using Clock = std::chrono::steady_clock;
    const auto wait = std::chrono::milliseconds(2 * pb::kRecordMoveRetryMs);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    std::optional<Clock::time_point> seen;
    while (!saveDone && Clock::now() < deadline) {
      if (!Exists(TemporaryPath())) {
        seen.reset();
      } else if (!seen) {
        seen = Clock::now();
      } else if (Clock::now() - *seen >= wait) {
        break;
      }
      std::this_thread::yield();
    }
    letGo = CloseHandle(held) != FALSE;
  });

  const pb::BookChange change = Told(pb::AddEntry("bob", "secret2"));
  saveDone = true;
  reader.join();
  if (!c.letsGo) CloseHandle(held);

  EXPECT_FALSE(Exists(TemporaryPath())) << "the save left its temporary file";
  if (c.letsGo) {
    ASSERT_TRUE(letGo) << "the reader could not let go";
    EXPECT_EQ(change, pb::BookChange::kSaved);
    EXPECT_TRUE(Failures().empty()) << Failures()[0].message;
    EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"alice", "secret1"}, {"bob", "secret2"}}));
    EXPECT_FALSE(pb::HasUnsavedChanges());
  } else {
    EXPECT_EQ(change, pb::BookChange::kSaveFailed);
    ASSERT_EQ(Failures().size(), 1u);
    EXPECT_NE(Failures()[0].message.find("when the program ends it tries once more"),
              std::string::npos)
        << Failures()[0].message;
    EXPECT_EQ(ReadBytes(RecordPath()), old) << "the old record file must stay whole";
    EXPECT_TRUE(pb::HasUnsavedChanges());
    // Once the reader is gone the next change is saved with everything.
    Tell(pb::AddEntry("carol", "secret3"));
    EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"alice", "secret1"},
                                                     {"bob", "secret2"},
                                                     {"carol", "secret3"}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, HeldRecordFileTest, ::testing::ValuesIn(kHeldCases), CaseName());

}  // namespace
}  // namespace tktest
