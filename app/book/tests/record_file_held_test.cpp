// Another program reading the book's file (an indexer, a virus scanner, a
// backup) holds it open while a save wants to replace it.  One that lets go
// within the save's retries costs nothing; one that keeps holding fails the
// save as any failed replace does: the old file stays whole and the change
// stays in the book.  The same for data\Dat.dat and for a locked book's
// data\Book.locked.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/book/file_move.h"
#include "app/book/locked_file.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

constexpr const char* kMaster = "held test master";

struct HeldCase {
  const char* name;
  bool locked;  // the book is locked: the file held is data\Book.locked
  bool letsGo;  // the reader lets go while the save waits for it
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

const HeldCase kHeldCases[] = {
    {"RecordFileLetGoWhileTheSaveWaits", false, true},
    {"RecordFileHeldThroughTheSave", false, false},
    {"LockedFileLetGoWhileTheSaveWaits", true, true},
    {"LockedFileHeldThroughTheSave", true, false},
};

class HeldFileTest : public LockedBookTest, public ::testing::WithParamInterface<HeldCase> {
 protected:
  std::filesystem::path HeldPath() const {
    return GetParam().locked ? folder() / "data" / "Book.locked" : RecordPath();
  }
  std::filesystem::path HeldTemporaryPath() const {
    return GetParam().locked ? folder() / "data" / "Book.locked.tmp" : TemporaryPath();
  }

  // The entries the held file stores now; a note when it does not open.
  Entries Stored() const {
    const std::string bytes = ReadBytes(HeldPath());
    if (!GetParam().locked) {
      for (const Entries& known : {kBefore, kAfter, kAfterNext}) {
        if (bytes == RecordFileOf(known)) return known;
      }
      return {{"something else", bytes}};
    }
    const pb::OpenedBook opened = pb::OpenLockedBook(bytes, kMaster);
    if (opened.status != pb::LockedStatus::kOpened) return {{"does not open", ""}};
    Entries entries;
    for (std::size_t i = 0; i + 1 < opened.texts.size(); i += 2) {
      entries.emplace_back(opened.texts[i], opened.texts[i + 1]);
    }
    return entries;
  }

  inline static const Entries kBefore{{"alice", "secret1"}};
  inline static const Entries kAfter{{"alice", "secret1"}, {"bob", "secret2"}};
  inline static const Entries kAfterNext{
      {"alice", "secret1"}, {"bob", "secret2"}, {"carol", "secret3"}};
};

TEST_P(HeldFileTest, TheSaveWaitsForItAndNeverLosesTheOldFile) {
  const HeldCase& c = GetParam();
  if (c.locked) {
    Preload(kBefore);
    ASSERT_TRUE(Told(pb::SetMasterPassword(pb::RecordBook(), kMaster)));
  } else {
    WriteBytes(RecordPath(), RecordFileOf(kBefore));
    pb::LoadRecordFile();
  }
  ASSERT_EQ(Stored(), kBefore);
  // A reader as most are: it shares reading, not replacing.
  const HANDLE held = CreateFileA(HeldPath().string().c_str(), GENERIC_READ, FILE_SHARE_READ,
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
    const auto wait = std::chrono::milliseconds(2 * pb::kFileMoveRetryMs);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    std::optional<Clock::time_point> seen;
    while (!saveDone && Clock::now() < deadline) {
      if (!Exists(HeldTemporaryPath())) {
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

  EXPECT_FALSE(Exists(HeldTemporaryPath())) << "the save left its temporary file";
  if (c.letsGo) {
    ASSERT_TRUE(letGo) << "the reader could not let go";
    EXPECT_EQ(change, pb::BookChange::kSaved);
    EXPECT_TRUE(Failures().empty()) << Failures()[0].message;
    EXPECT_EQ(Stored(), kAfter);
    EXPECT_FALSE(pb::HasUnsavedChanges());
  } else {
    EXPECT_EQ(change, pb::BookChange::kSaveFailed);
    ASSERT_EQ(Failures().size(), 1u);
    EXPECT_NE(Failures()[0].message.find("when the program ends it tries once more"),
              std::string::npos)
        << Failures()[0].message;
    EXPECT_EQ(Stored(), kBefore) << "the old file must stay whole";
    EXPECT_TRUE(pb::HasUnsavedChanges());
    // Once the reader is gone the next change is saved with everything.
    Tell(pb::AddEntry("carol", "secret3"));
    EXPECT_EQ(Stored(), kAfterNext);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, HeldFileTest, ::testing::ValuesIn(kHeldCases), CaseName());

}  // namespace
}  // namespace tktest
