// A record file that is a symbolic link stays one: a save writes beside
// the file the link leads to and replaces that file, so the linked file
// (in a synced folder, say) keeps being updated.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

bool RecordFileThere() { return GetFileAttributesA("data\\Dat.dat") != INVALID_FILE_ATTRIBUTES; }

// The link data\Dat.dat -> ..\synced\Book.dat, made in the working folder:
// a symbolic link where the system makes one (Windows needs the privilege
// or developer mode), else the host system's link.  False when neither can
// be made.
bool MakeRecordFileLink() {
  const bool made = CreateSymbolicLinkA("data\\Dat.dat", "..\\synced\\Book.dat", 0) != 0;
  if (RunsOnWine()) {
    // Wine 8 answers success and makes nothing; fails once Wine makes
    // links, and the host link below is then no longer needed.
    EXPECT_TRUE(made && !RecordFileThere())
        << "Wine now makes symbolic links: test them here instead of the host's";
  }
  if (made && RecordFileThere()) return true;
  return RunsOnWine() && MakeHostLink("../synced/Book.dat", "data/Dat.dat", &RecordFileThere);
}

TEST_F(RecordBookTest, ASaveReplacesTheFileALinkLeadsTo) {
  const std::filesystem::path linked = folder() / "synced" / "Book.dat";
  std::filesystem::create_directory(folder() / "synced");
  WriteBytes(linked, RecordFileOf({{"a", "b"}}));
  if (!MakeRecordFileLink()) GTEST_SKIP() << "no symbolic link can be made here";
  pb::LoadRecordFile();
  ASSERT_EQ(EntriesOf(pb::RecordBook()), (Entries{{"a", "b"}}));

  for (const Entries& book : {Entries{{"a", "b"}, {"c", "d"}}, Entries{{"a", "b"}, {"c", "d"},
                                                                        {"e", "f"}}}) {
    ASSERT_EQ(Told(pb::AddEntry(book.back().first.c_str(), book.back().second.c_str())), pb::BookChange::kSaved);
    ASSERT_TRUE(Failures().empty()) << Failures()[0].message;
    EXPECT_EQ(ReadBytes(linked), RecordFileOf(book)) << "the linked file was not updated";
    EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(book));
    EXPECT_FALSE(Exists(TemporaryPath()));
    EXPECT_FALSE(Exists(folder() / "synced" / "Book.dat.tmp"));
  }
}

TEST_F(RecordBookTest, TheStartRemovesATemporaryFileBesideTheLinkedFile) {
  std::filesystem::create_directory(folder() / "synced");
  WriteBytes(folder() / "synced" / "Book.dat", RecordFileOf({{"a", "b"}}));
  if (!MakeRecordFileLink()) GTEST_SKIP() << "no symbolic link can be made here";
  const std::filesystem::path leftover = folder() / "synced" / "Book.dat.tmp";
  WriteBytes(leftover, RecordFileOf({{"a", "b"}, {"deleted", "entry"}}));
  pb::LoadRecordFile();
  EXPECT_FALSE(Exists(leftover));
}

}  // namespace
}  // namespace tktest
