// Reading data\Book.locked tells what stands in its way truly: a file held
// open for a moment is waited for, one that cannot be read says why (in
// use, not found, too large, empty, a folder, a link to nothing) apart
// from one whose check fails, and the advice for a damaged file names the
// previous version only when there is one.  A locked file that is a link
// stays a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "app/book/locked_file.h"
#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"
#include "toolkit/lists/list_core.h"

namespace tktest {
namespace {

constexpr const char* kMaster = "read test master";

class LockedFileReadTest : public LockedBookTest {
 protected:
  // A locked book of one entry, the key forgotten again as at a start.
  void SealOneEntry() {
    Preload({{"a", "b"}});
    ASSERT_TRUE(Told(pb::SetMasterPassword(pb::RecordBook(), kMaster)));
    pb::ForgetLockKey();
    ResetBook();
  }
};

// What a look before the password finds.
struct ObstacleCase {
  const char* name;
  void (*make)(const std::filesystem::path& locked);
  DWORD expected;
  const char* told;  // part of the message
};

void MakeEmpty(const std::filesystem::path& locked) { WriteBytes(locked, ""); }
void MakeFolder(const std::filesystem::path& locked) {
  std::filesystem::create_directory(locked);
}
// 1000 MiB without writing them: the size is set, the blocks stay unwritten.
void MakeHuge(const std::filesystem::path& locked) {
  const HANDLE file = CreateFileA(locked.string().c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  LARGE_INTEGER size{};
  size.QuadPart = 1000LL * 1024 * 1024;
  SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
}
void MakeSealed(const std::filesystem::path&) {}

class LockedFileObstacles : public LockedFileReadTest,
                            public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(LockedFileObstacles, AreToldBeforeAPasswordIsAsked) {
  SealOneEntry();
  std::filesystem::remove(Locked());
  GetParam().make(Locked());
  if (GetParam().expected == 0) SealOneEntry();
  ASSERT_TRUE(pb::LockedFileExists());
  EXPECT_EQ(pb::LockedFileObstacle(), GetParam().expected);
  const std::string told = pb::LockedFileProblemText(pb::LockedFileObstacle(), {pb::LockedStatus::kOpened, 0}, false);
  if (GetParam().told == nullptr) {
    EXPECT_TRUE(told.empty()) << told;
  } else {
    EXPECT_NE(told.find(GetParam().told), std::string::npos) << told;
    EXPECT_EQ(told.find("damaged"), std::string::npos) << told;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LockedFileObstacles,
    ::testing::Values(ObstacleCase{"Empty", &MakeEmpty, pb::kLockedFileEmptyError, "empty (0 bytes)"},
                      ObstacleCase{"Folder", &MakeFolder, ERROR_DIRECTORY, "a folder"},
                      ObstacleCase{"Huge", &MakeHuge, ERROR_FILE_TOO_LARGE, "too large"},
                      ObstacleCase{"Sealed", &MakeSealed, 0, nullptr}),
    CaseName());

TEST_F(LockedFileReadTest, AFileHeldForAMomentIsWaitedForAndOneHeldThroughoutIsInUse) {
  SealOneEntry();
  for (const DWORD holdMs : {300u, 0u}) {
    const HANDLE held = CreateFileA(Locked().string().c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    std::thread release;
    if (holdMs != 0) {
      release = std::thread([held, holdMs] {
        Sleep(holdMs);  // the other program's moment
        CloseHandle(held);
      });
    }
    const pb::UnlockOutcome outcome = pb::UnlockBook(pb::RecordBook(), kMaster);
    if (release.joinable()) {
      release.join();
    } else {
      CloseHandle(held);
    }
    if (holdMs != 0) {
      EXPECT_EQ(outcome.status, pb::LockedStatus::kOpened) << "held for " << holdMs << " ms";
      EXPECT_EQ(EntriesOf(pb::RecordBook()), (Entries{{"a", "b"}}));
      pb::ForgetLockKey();
      ResetBook();
      continue;
    }
    EXPECT_EQ(outcome.readError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    const std::string told = pb::LockedFileProblemText(0, outcome, true);
    EXPECT_NE(told.find("in use by another program"), std::string::npos) << told;
    EXPECT_EQ(told.find("damaged or was changed"), std::string::npos) << told;
    EXPECT_EQ(told.find("Book.locked.previous"), std::string::npos) << told;
  }
}

TEST_F(LockedFileReadTest, AMissingFileIsNotFoundNotDamaged) {
  SealOneEntry();
  std::filesystem::remove(Locked());
  const pb::UnlockOutcome outcome = pb::UnlockBook(pb::RecordBook(), kMaster);
  EXPECT_EQ(outcome.readError, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  const std::string told = pb::LockedFileProblemText(0, outcome, false);
  EXPECT_NE(told.find("was not found"), std::string::npos) << told;
}

TEST_F(LockedFileReadTest, TheDamagedMessageNamesThePreviousVersionOnlyWhenThere) {
  SealOneEntry();
  std::string bytes = ReadBytes(Locked());
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
  WriteBytes(Locked(), bytes);
  const pb::UnlockOutcome outcome = pb::UnlockBook(pb::RecordBook(), kMaster);
  ASSERT_EQ(outcome.status, pb::LockedStatus::kDamaged);
  EXPECT_FALSE(pb::PreviousLockedFileExists());
  const std::string without = pb::LockedFileProblemText(0, outcome, false);
  EXPECT_NE(without.find("damaged or was changed"), std::string::npos) << without;
  EXPECT_NE(without.find("There is no earlier version"), std::string::npos) << without;
  const std::string with = pb::LockedFileProblemText(0, outcome, true);
  EXPECT_NE(with.find("copy data\\Book.locked.previous to data\\Book.locked"), std::string::npos)
      << with;
}

bool LinkedLockedFileThere() {
  return GetFileAttributesA("data\\Book.locked") != INVALID_FILE_ATTRIBUTES;
}

TEST_F(LockedFileReadTest, ALinkedLockedFileStaysALinkAndItsSavesReachTheTarget) {
  SealOneEntry();
  std::filesystem::create_directory(folder() / "synced");
  const std::filesystem::path linked = folder() / "synced" / "Book.locked";
  std::filesystem::rename(Locked(), linked);
  if (!RunsOnWine() ||
      !MakeHostLink("../synced/Book.locked", "data/Book.locked", &LinkedLockedFileThere)) {
    GTEST_SKIP() << "no symbolic link can be made here";
  }
  ASSERT_EQ(pb::LockedFileObstacle(), 0u);
  ASSERT_EQ(pb::UnlockBook(pb::RecordBook(), kMaster).status, pb::LockedStatus::kOpened);
  ASSERT_EQ(Told(pb::AddEntry("c", "d")), pb::BookChange::kSaved);
  EXPECT_EQ(Opened(linked, kMaster), (Entries{{"a", "b"}, {"c", "d"}}))
      << "the file the link leads to was not updated";
  EXPECT_EQ(Opened(folder() / "synced" / "Book.locked.previous", kMaster), (Entries{{"a", "b"}}));
  // Had the link become a plain file, the two would differ.
  EXPECT_EQ(ReadBytes(Locked()), ReadBytes(linked)) << "the link became a plain file";
  EXPECT_TRUE(pb::PreviousLockedFileExists());
  EXPECT_FALSE(Exists(folder() / "synced" / "Book.locked.tmp"));
}

}  // namespace
}  // namespace tktest
