// A record file that is a symbolic link stays one: a save writes beside
// the file the link leads to and replaces that file, so the linked file
// (in a synced folder, say) keeps being updated.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

bool RunsOnWine() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

bool RecordFileThere() { return GetFileAttributesA("data\\Dat.dat") != INVALID_FILE_ATTRIBUTES; }

// A symbolic link of the host system, data/Dat.dat -> ../synced/Book.dat,
// made by its own ln; Wine follows it as Windows follows a link.  False when
// it cannot be made.
bool MakeHostLink() {
  char command[] = "ln -s ../synced/Book.dat data/Dat.dat";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION ln{};
  char here[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, here);
  if (CreateProcessA("Z:\\bin\\ln", command, nullptr, nullptr, FALSE, 0, nullptr, here,
                     &startup, &ln) == 0) {
    return false;
  }
  // Wine signals a host program's process handle before the program has
  // run, so the link itself is waited for.
  WaitForSingleObject(ln.hProcess, 10000);
  CloseHandle(ln.hThread);
  CloseHandle(ln.hProcess);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!RecordFileThere()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Sleep(1);
  }
  return true;
}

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
  return RunsOnWine() && MakeHostLink();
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
