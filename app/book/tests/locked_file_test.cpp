// Saves of a locked book on real files: the book sealed to data\Book.locked
// with the replaced version kept beside it, the record file's guarantees
// kept (attributes, a read-only file refused, another program's change
// refused and reported), and the key forgotten again.
#include "app/book/locked_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/book/lock/locked_format.h"
#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

constexpr const char* kMaster = "file test master";

class LockedFileTest : public LockedBookTest {
 protected:
  static Entries Opened(const std::filesystem::path& path) {
    return LockedBookTest::Opened(path, kMaster);
  }
  void Lock(const Entries& entries) {
    Preload(entries);
    ASSERT_TRUE(Told(pb::SetMasterPassword(pb::RecordBook(), kMaster)));
  }
};

TEST_F(LockedFileTest, ASaveSealsTheBookAndKeepsTheVersionBefore) {
  Lock({{"a", "b"}});
  EXPECT_EQ(Opened(Locked()), (Entries{{"a", "b"}}));
  EXPECT_FALSE(Exists(Previous())) << "nothing was replaced yet";
  ASSERT_EQ(Told(pb::AddEntry("c", "d")), pb::BookChange::kSaved);
  EXPECT_EQ(Opened(Locked()), (Entries{{"a", "b"}, {"c", "d"}}));
  EXPECT_EQ(Opened(Previous()), (Entries{{"a", "b"}}));
  EXPECT_FALSE(Exists(RecordPath())) << "a locked book writes no data\\Dat.dat";
  EXPECT_TRUE(Failures().empty());
}

TEST_F(LockedFileTest, AHiddenLockedFileStaysHidden) {
  Lock({{"a", "b"}});
  ASSERT_TRUE(SetFileAttributesA(Locked().string().c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_EQ(Told(pb::AddEntry("c", "d")), pb::BookChange::kSaved);
  const DWORD attributes = GetFileAttributesA(Locked().string().c_str());
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_ARCHIVE, 0u);
}

TEST_F(LockedFileTest, AReadOnlyLockedFileIsRefusedAndReported) {
  Lock({{"a", "b"}});
  const std::string sealed = ReadBytes(Locked());
  ASSERT_TRUE(SetFileAttributesA(Locked().string().c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Told(pb::AddEntry("c", "d")), pb::BookChange::kSaveFailed);
  SetFileAttributesA(Locked().string().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(Locked()), sealed);
  ASSERT_EQ(Failures().size(), 1u);
  EXPECT_EQ(Failures()[0].error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(LockedFileTest, AFileAnotherProgramChangedIsLeftAsItWrote) {
  Lock({{"a", "b"}});
  const std::string other = ReadBytes(Locked()) + "x";
  WriteBytes(Locked(), other);
  EXPECT_EQ(Told(pb::AddEntry("c", "d")), pb::BookChange::kSaveFailed);
  EXPECT_EQ(ReadBytes(Locked()), other);
  ASSERT_EQ(Failures().size(), 1u);
  EXPECT_EQ(Failures()[0].error, kRecordFileChangedError);
}

// Another copy that unlocked the same file saves under the same master
// password: its change and this one's are merged, and sealed.
TEST_F(LockedFileTest, AChangeUnderTheSameMasterPasswordIsMergedSealed) {
  Lock({{"alice", "secret"}});
  pb::RememberBookAsRead();
  const std::optional<std::string> theirs =
      pb::SealUnderLockKey(tk::SecretTexts{"alice", "secret", "carol", "c-secret"});
  ASSERT_TRUE(theirs);
  WriteBytes(Locked(), *theirs);
  const pb::BookChange added = Told(pb::AddEntry("bob", "b-secret"));
  EXPECT_EQ(added, pb::BookChange::kSaved);
  EXPECT_TRUE(added.save.merged);
  EXPECT_TRUE(Failures().empty()) << Failures()[0].message;
  const Entries merged = {{"alice", "secret"}, {"carol", "c-secret"}, {"bob", "b-secret"}};
  EXPECT_EQ(Opened(Locked()), merged);
  EXPECT_EQ(EntriesOf(pb::RecordBook()), merged);
  EXPECT_EQ(ReadBytes(Locked()).find("c-secret"), std::string::npos) << "written in the clear";
  EXPECT_FALSE(Exists(RecordPath())) << "a locked merge wrote the record file";
}

// One sealed under another master password cannot be read: it is left as
// it is, and the message says why.
TEST_F(LockedFileTest, AChangeUnderAnotherMasterPasswordIsLeftAndToldWhy) {
  Lock({{"alice", "secret"}});
  pb::RememberBookAsRead();
  const std::optional<pb::LockKey> other = pb::NewLockKey("another master", {64, 1, 1});
  ASSERT_TRUE(other);
  const std::optional<std::string> theirs =
      pb::SealBook(tk::SecretTexts{"alice", "secret", "carol", "c1"}, *other);
  ASSERT_TRUE(theirs);
  WriteBytes(Locked(), *theirs);
  EXPECT_EQ(Told(pb::AddEntry("bob", "b1")), pb::BookChange::kSaveFailed);
  EXPECT_EQ(ReadBytes(Locked()), *theirs);
  ASSERT_EQ(Failures().size(), 1u);
  EXPECT_EQ(Failures()[0].error, kRecordFileChangedError);
  EXPECT_NE(Failures()[0].message.find("another master password"), std::string::npos)
      << Failures()[0].message;
}

TEST_F(LockedFileTest, OnceTheKeyIsForgottenSavesGoToTheRecordFile) {
  Lock({{"a", "b"}});
  pb::ForgetLockKey();
  ASSERT_EQ(Told(pb::AddEntry("c", "d")), pb::BookChange::kSaved);
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"a", "b"}, {"c", "d"}}));
  pb::DeleteLockedFiles();
  EXPECT_FALSE(Exists(Locked()));
}

// The names of the files in the data folder.
std::vector<std::string> DataFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "data")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A locked book whose save failed keeps its change for the end of the
// program: the save is tried once more, and when the locked file still
// cannot take it the book is sealed to a copy of its own.  Never is any of
// it written in the clear.
TEST_F(LockedFileTest, AFailedSaveIsKeptSealedWhenTheProgramEnds) {
  Lock({{"a", "b"}});
  ASSERT_TRUE(SetFileAttributesA(Locked().string().c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Told(pb::AddEntry("c", "d")), pb::BookChange::kSaveFailed);
  EXPECT_TRUE(pb::HasUnsavedChanges()) << "the change the locked file lacks is not known";
  // The message names the file that failed and the locked copy to come.
  ASSERT_EQ(Failures().size(), 1u);
  const std::string& told = Failures().back().message;
  EXPECT_NE(told.find("could not be written to data\\Book.locked:"), std::string::npos) << told;
  EXPECT_NE(told.find("same master password in a copy beside data\\Book.locked"), std::string::npos)
      << told;
  EXPECT_EQ(told.find("Dat.dat"), std::string::npos) << told;

  const pb::ExitSave kept = pb::SaveBeforeExit();
  EXPECT_EQ(kept.kind, pb::ExitSave::kCopied);
  EXPECT_TRUE(kept.locked);
  EXPECT_EQ(kept.copy.rfind("data\\Book.unsaved-", 0), 0u) << kept.copy;
  EXPECT_EQ(std::filesystem::path(kept.copy).extension(), ".locked") << kept.copy;
  EXPECT_EQ(Opened(folder() / kept.copy), (Entries{{"a", "b"}, {"c", "d"}}));
  EXPECT_EQ(Opened(Locked()), (Entries{{"a", "b"}})) << "the locked file changed";
  const std::string copyName = std::filesystem::path(kept.copy).filename().string();
  std::vector<std::string> expected{"Book.locked", copyName};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(DataFiles(folder()), expected) << "something else was written, maybe in the clear";

  // Once the locked file takes saves again, the end of the program saves.
  SetFileAttributesA(Locked().string().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(pb::SaveBeforeExit().kind, pb::ExitSave::kSaved);
  EXPECT_EQ(Opened(Locked()), (Entries{{"a", "b"}, {"c", "d"}}));
  EXPECT_FALSE(pb::HasUnsavedChanges());
  EXPECT_EQ(pb::SaveBeforeExit().kind, pb::ExitSave::kNothingUnsaved);
  EXPECT_FALSE(Exists(RecordPath())) << "a locked book writes no data\\Dat.dat";
}

}  // namespace
}  // namespace tktest
