// Saves of a locked book on real files: the book sealed to data\Book.locked
// with the replaced version kept beside it, the record file's guarantees
// kept (attributes, a read-only file refused, another program's change
// refused and reported), and the key forgotten again.
#include "app/book/locked_file.h"

#include <gtest/gtest.h>

#include <string>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

constexpr const char* kMaster = "file test master";

class LockedFileTest : public RecordBookTest {
 protected:
  void SetUp() override {
    RecordBookTest::SetUp();
    pb::ForgetLockKey();
  }
  void TearDown() override {
    pb::ForgetLockKey();
    RecordBookTest::TearDown();
  }
  std::filesystem::path Locked() const { return folder() / "data" / "Book.locked"; }
  std::filesystem::path Previous() const { return folder() / "data" / "Book.locked.previous"; }
  // The entries the locked file at `path` opens to; a note when it does not.
  static Entries Opened(const std::filesystem::path& path) {
    const pb::OpenedBook opened = pb::OpenLockedBook(ReadBytes(path), kMaster);
    if (opened.status != pb::LockedStatus::kOpened) return {{"does not open", ""}};
    Entries entries;
    for (std::size_t i = 0; i + 1 < opened.texts.size(); i += 2) {
      entries.emplace_back(opened.texts[i], opened.texts[i + 1]);
    }
    return entries;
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

TEST_F(LockedFileTest, OnceTheKeyIsForgottenSavesGoToTheRecordFile) {
  Lock({{"a", "b"}});
  pb::ForgetLockKey();
  ASSERT_EQ(Told(pb::AddEntry("c", "d")), pb::BookChange::kSaved);
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"a", "b"}, {"c", "d"}}));
  pb::DeleteLockedFiles();
  EXPECT_FALSE(Exists(Locked()));
}

}  // namespace
}  // namespace tktest
