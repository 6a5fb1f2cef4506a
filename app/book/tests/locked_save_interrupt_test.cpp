// A save of a locked book killed at any point leaves a locked file that
// opens with the master password and holds the book before or after that
// save, never a mix and never nothing.  The test program starts itself
// again as a helper that changes and saves a locked book over and over;
// each helper is killed after its first saves, a few more looks at the
// folder later each time, so that the kill falls on another step of a
// save from run to run.  The same holds for a removal of the lock, killed
// anywhere, and the next start then leaves nothing of the book in the
// clear.

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <string_view>

#include "app/book/lock/locked_format.h"
#include "app/book/locked_file.h"
#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

constexpr std::string_view kSaveForeverFlag = "--save-locked-forever";
constexpr std::string_view kRemoveForeverFlag = "--remove-lock-forever";
constexpr const char* kMaster = "kill test master";
const std::set<std::string> kPasswords{"first", "second", "third"};

Entries Book(const std::string& lastPassword) {
  Entries book;
  for (int i = 0; i < 2000; ++i) {
    book.emplace_back("login-" + std::to_string(i), "password-" + std::to_string(i));
  }
  book.emplace_back("last", lastPassword);
  return book;
}

void IgnoreFailure(const SaveFailure&) {}

[[noreturn]] void SaveForever() {
  pb::CreateRecordBook();
  pb::SetSaveFailureReporter(&IgnoreFailure);
  if (!pb::LockedFileExists()) {
    Fill(pb::RecordBook(), Book("first"));
    Tell(pb::SetMasterPassword(pb::RecordBook(), kMaster));
  } else {
    pb::UnlockBook(pb::RecordBook(), kMaster);
  }
  const auto last = static_cast<int32_t>(Book("").size()) - 1;
  for (int run = 0;; ++run) Told(pb::ReplaceEntry(last, "last", run % 2 == 0 ? "second" : "third"));
}

// Removes the lock and turns it on again, over and over, as Ctrl+Shift+L
// with both fields empty and Ctrl+L do.
[[noreturn]] void RemoveForever() {
  pb::CreateRecordBook();
  pb::SetSaveFailureReporter(&IgnoreFailure);
  Fill(pb::RecordBook(), Book("first"));
  Tell(pb::SaveRecordFile());
  for (;;) {
    Tell(pb::SetMasterPassword(pb::RecordBook(), kMaster));
    (void)pb::SealPlainFiles();
    pb::ForgetLockKey();
    if (pb::SaveRecordFile()) pb::DeleteLockedFiles();
  }
}

// What the locked file at `path` holds as the last password; "" when it
// does not open.
std::string LastPasswordIn(const std::filesystem::path& path) {
  const pb::OpenedBook opened = pb::OpenLockedBook(ReadBytes(path), kMaster);
  if (opened.status != pb::LockedStatus::kOpened || opened.texts.size() < 2) return "";
  const Entries expected = Book(opened.texts.back());
  if (opened.texts.size() != 2 * expected.size()) return "";
  return opened.texts.back();
}

TEST_F(RecordBookTest, LockedSaveKilledAnywhereLeavesTheOldOrTheNewBook) {
  const std::filesystem::path locked = folder() / "data" / "Book.locked";
  const std::filesystem::path temporary = folder() / "data" / "Book.locked.tmp";
  const std::filesystem::path previous = folder() / "data" / "Book.locked.previous";
  char program[MAX_PATH];
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string command = "\"" + std::string(program) + "\" " + std::string(kSaveForeverFlag);
  for (int kill = 0; kill < 8; ++kill) {
    const bool wasLocked = Exists(locked);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION helper{};
    ASSERT_TRUE(CreateProcessA(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               folder().string().c_str(), &startup, &helper))
        << "CreateProcessA failed, error " << GetLastError();
    // The kill comes once `kill` + 1 saves have had their temporary file,
    // 40 * `kill` looks at the folder after that.
    // Every look at the folder on the way also checks that, once there,
    // the locked file never goes missing, not even for a moment of a save.
    int seen = 0;
    int looksAfter = 0;
    bool present = false;
    bool missing = false;
    bool lockedThere = wasLocked;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (looksAfter <= 40 * kill && std::chrono::steady_clock::now() < deadline &&
           WaitForSingleObject(helper.hProcess, 0) == WAIT_TIMEOUT) {
      const bool now = Exists(temporary);
      if (now && !present) ++seen;
      present = now;
      if (seen > kill) ++looksAfter;
      // Once there: a save's temporary file left by a helper killed in the
      // first save of all is no sign that the locked file was ever made.
      const bool lockedNow = Exists(locked);
      if (lockedThere && !lockedNow) missing = true;
      lockedThere = lockedThere || lockedNow;
    }
    TerminateProcess(helper.hProcess, 1);
    WaitForSingleObject(helper.hProcess, 10000);
    CloseHandle(helper.hThread);
    CloseHandle(helper.hProcess);
    ASSERT_GT(seen, kill) << "the helper saved no locked book in time (kill " << kill << ")";
    EXPECT_FALSE(missing) << "the locked file was missing during a save (kill " << kill << ")";
    // Killed in the first save of all, the book stays as it was: unlocked.
    if (!wasLocked && !Exists(locked)) continue;
    EXPECT_EQ(kPasswords.count(LastPasswordIn(locked)), 1u)
        << "the locked file does not open whole after kill " << kill;
    if (Exists(previous)) {
      EXPECT_EQ(kPasswords.count(LastPasswordIn(previous)), 1u)
          << "the previous version does not open whole after kill " << kill;
    }
  }
}

// The whole book the record file at `path` holds; false when it lacks any.
bool RecordFileWhole(const std::filesystem::path& path) {
  return ReadBytes(path) == RecordFileOf(Book("first"));
}

// A removal (or the turn-on after it) killed at any point leaves a book
// that opens whole, locked or plain, and the next start leaves no
// temporary file with the book in the clear.
TEST_F(RecordBookTest, RemovalKilledAnywhereLeavesAWholeBookAndTheStartNothingInTheClear) {
  const std::filesystem::path data = folder() / "data";
  char program[MAX_PATH];
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string command = "\"" + std::string(program) + "\" " + std::string(kRemoveForeverFlag);
  for (int kill = 0; kill < 8; ++kill) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION helper{};
    ASSERT_TRUE(CreateProcessA(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               folder().string().c_str(), &startup, &helper))
        << "CreateProcessA failed, error " << GetLastError();
    // The kill comes once `kill` + 2 writes of data\Dat.dat have had their
    // temporary file (the first is the helper's own plain save), 25 * `kill`
    // looks at the folder after that.
    int seen = 0;
    int looksAfter = 0;
    bool present = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (looksAfter <= 25 * kill && std::chrono::steady_clock::now() < deadline &&
           WaitForSingleObject(helper.hProcess, 0) == WAIT_TIMEOUT) {
      const bool now = Exists(data / "Dat.dat.tmp");
      if (now && !present) ++seen;
      present = now;
      if (seen > kill + 1) ++looksAfter;
    }
    TerminateProcess(helper.hProcess, 1);
    WaitForSingleObject(helper.hProcess, 10000);
    CloseHandle(helper.hThread);
    CloseHandle(helper.hProcess);
    ASSERT_GT(seen, kill + 1) << "the helper removed no lock in time (kill " << kill << ")";
    // The start: a locked file is what opens; else the record file.
    pb::RemoveLeftoverFiles();
    for (const char* leftover : {"Dat.dat.tmp", "Book.locked.tmp", "Book.locked.previous.tmp"}) {
      EXPECT_FALSE(Exists(data / leftover)) << leftover << " stayed after kill " << kill;
    }
    if (Exists(data / "Book.locked")) {
      EXPECT_EQ(LastPasswordIn(data / "Book.locked"), "first")
          << "the locked file does not open whole after kill " << kill;
    } else {
      EXPECT_TRUE(RecordFileWhole(data / "Dat.dat"))
          << "neither file holds the whole book after kill " << kill;
    }
    // The next helper starts from a plain book again.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
  }
}

}  // namespace
}  // namespace tktest

int main(int argc, char** argv) {
  if (argc > 1 && argv[1] == tktest::kSaveForeverFlag) tktest::SaveForever();
  if (argc > 1 && argv[1] == tktest::kRemoveForeverFlag) tktest::RemoveForever();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
