// The files beside a locked book: turning the lock on seals the plain
// copies of the record file and deletes the record file for certain (also
// while another program holds it for a moment, also the file a link leads
// to), a change of the master password seals anew what the old one opened,
// every start removes the temporary files a cut-off save left, and a start
// with no book names the copies of unsaved changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/book/locked_copies.h"
#include "app/book/locked_file.h"
#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

constexpr const char* kMaster = "copies test master";
constexpr const char* kChanged = "copies test changed";

class LockedCopiesTest : public LockedBookTest {
 protected:
  std::filesystem::path Data(const char* name) const { return folder() / "data" / name; }
  void Lock(const Entries& entries) {
    Preload(entries);
    ASSERT_TRUE(Told(pb::SetMasterPassword(pb::RecordBook(), kMaster)));
  }
};

// The names of the files in the data folder.
std::vector<std::string> DataNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "data")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(LockedCopiesTest, TurningTheLockOnSealsThePlainCopiesAndDeletesThem) {
  const std::string damaged = "YQ==\r\nYg==\r\nbG9naW4\r\nc2VjcmV0LWRhbWFnZWQ=\r\n";
  WriteBytes(Data("Dat.dat.damaged-20260101-101010"), damaged);
  WriteBytes(Data("Dat.unsaved-20260102-111111.dat"), RecordFileOf({{"u", "unsaved-secret"}}));
  WriteBytes(RecordPath(), RecordFileOf({{"a", "b"}}));
  Lock({{"a", "b"}});

  const pb::PlainFilesSealed done = pb::SealPlainFiles();
  EXPECT_EQ(done.recordFileError, 0u);
  EXPECT_TRUE(done.notSealed.empty());
  EXPECT_EQ(done.sealed, (std::vector<std::string>{"data\\Dat.dat.damaged-20260101-101010.locked",
                                                   "data\\Dat.unsaved-20260102-111111.locked"}));
  EXPECT_EQ(DataNames(folder()),
            (std::vector<std::string>{"Book.locked", "Dat.dat.damaged-20260101-101010.locked",
                                      "Dat.unsaved-20260102-111111.locked"}))
      << "a plain file stayed beside the locked book";
  EXPECT_EQ(Opened(Data("Dat.unsaved-20260102-111111.locked"), kMaster),
            (Entries{{"u", "unsaved-secret"}}));
  // The damaged copy holds its entries as the load reads them.
  const Entries readDamaged = Opened(Data("Dat.dat.damaged-20260101-101010.locked"), kMaster);
  ASSERT_EQ(readDamaged.size(), 2u);
  EXPECT_EQ(readDamaged[0], (Entry{"a", "b"}));
  EXPECT_EQ(readDamaged[1], (Entry{"login", "secret-damaged"}));

  const std::string told = pb::PlainFilesSealedText(done);
  EXPECT_NE(told.find("data\\Dat.unsaved-20260102-111111.locked"), std::string::npos) << told;
  EXPECT_NE(told.find("Removing the master password later leaves them locked"), std::string::npos)
      << told;
}

// Another program (a backup, an indexer) holds data\Dat.dat open without
// sharing its deletion: for a moment, then throughout.
struct HoldCase {
  const char* name;
  DWORD holdMs;    // 0: held until the test ends
  DWORD expected;  // what the delete gives
};

class HeldRecordFile : public LockedCopiesTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HeldRecordFile, TheDeleteWaitsForItOrNamesTheFile) {
  WriteBytes(RecordPath(), RecordFileOf({{"a", "b"}}));
  Lock({{"a", "b"}});
  const HANDLE held = CreateFileA(RecordPath().string().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  std::thread release;
  if (GetParam().holdMs != 0) {
    release = std::thread([held, ms = GetParam().holdMs] {
      Sleep(ms);  // the other program's moment
      CloseHandle(held);
    });
  }
  const pb::PlainFilesSealed done = pb::SealPlainFiles();
  if (release.joinable()) {
    release.join();
  } else {
    CloseHandle(held);
  }
  EXPECT_EQ(done.recordFileError, GetParam().expected);
  EXPECT_EQ(Exists(RecordPath()), GetParam().expected != 0);
  const std::string told = pb::PlainFilesSealedText(done);
  if (GetParam().expected == 0) {
    EXPECT_TRUE(told.empty()) << told;
  } else {
    EXPECT_NE(told.find("data\\Dat.dat\n"), std::string::npos) << told;
    EXPECT_NE(told.find("in the clear"), std::string::npos) << told;
  }
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldRecordFile,
                         ::testing::Values(HoldCase{"ForAMoment", 300, 0},
                                           HoldCase{"Throughout", 0, ERROR_SHARING_VIOLATION}),
                         CaseName());

bool RecordFileThere() { return GetFileAttributesA("data\\Dat.dat") != INVALID_FILE_ATTRIBUTES; }

TEST_F(LockedCopiesTest, ARecordFileThatIsALinkTakesTheFileItLeadsTo) {
  std::filesystem::create_directory(folder() / "synced");
  const std::filesystem::path linked = folder() / "synced" / "Book.dat";
  WriteBytes(linked, RecordFileOf({{"a", "b"}}));
  if (!RunsOnWine() || !MakeHostLink("../synced/Book.dat", "data/Dat.dat", &RecordFileThere)) {
    GTEST_SKIP() << "no symbolic link can be made here";
  }
  Lock({{"a", "b"}});
  const pb::PlainFilesSealed done = pb::SealPlainFiles();
  EXPECT_EQ(done.recordFileError, 0u);
  EXPECT_FALSE(Exists(linked)) << "the linked file stayed in the clear";
  EXPECT_FALSE(RecordFileThere());
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA("data\\Dat.dat", &found);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "the link itself stayed";
}

TEST_F(LockedCopiesTest, AChangeSealsAnewWhatTheOldPasswordOpened) {
  WriteBytes(Data("Dat.unsaved-20260102-111111.dat"), RecordFileOf({{"u", "unsaved-secret"}}));
  Lock({{"a", "b"}});
  ASSERT_TRUE(pb::SealPlainFiles().notSealed.empty());
  ASSERT_EQ(Told(pb::AddEntry("c", "d")), pb::BookChange::kSaved);
  std::string unsaved;
  ASSERT_EQ(pb::WriteUnsavedLockedCopy(pb::RecordBook(), unsaved), 0u);

  std::vector<std::string> left{"not set"};
  ASSERT_TRUE(Told(pb::SetMasterPassword(pb::RecordBook(), kChanged, &left)));
  EXPECT_TRUE(left.empty());
  const Entries both{{"a", "b"}, {"c", "d"}};
  struct Sealed {
    std::filesystem::path path;
    Entries entries;
  };
  for (const Sealed& file : {Sealed{Locked(), both}, Sealed{Previous(), both},
                             Sealed{folder() / unsaved, both},
                             Sealed{Data("Dat.unsaved-20260102-111111.locked"),
                                    Entries{{"u", "unsaved-secret"}}}}) {
    EXPECT_EQ(Opened(file.path, kChanged), file.entries) << file.path;
    EXPECT_EQ(Opened(file.path, kMaster), (Entries{{"does not open", ""}}))
        << file.path << " still opens with the old master password";
  }
}

// What a save cut off before its move leaves: each may hold the whole book.
TEST_F(LockedCopiesTest, EveryStartRemovesTheTemporaryFiles) {
  Lock({{"a", "b"}});
  const std::vector<std::string> leftovers{"Dat.dat.tmp", "Book.locked.tmp",
                                           "Book.locked.previous.tmp"};
  for (const std::string& name : leftovers) {
    WriteBytes(Data(name.c_str()), RecordFileOf({{"a", "b"}}));
    SetFileAttributesA(Data(name.c_str()).string().c_str(), FILE_ATTRIBUTE_HIDDEN);
  }
  pb::RemoveLeftoverFiles();
  for (const std::string& name : leftovers) EXPECT_FALSE(Exists(Data(name.c_str()))) << name;
  EXPECT_TRUE(Exists(Locked()));
}

TEST_F(LockedCopiesTest, AStartWithNoBookNamesTheCopiesOfUnsavedChanges) {
  WriteBytes(Data("Dat.unsaved-20260102-111111.dat"), RecordFileOf({{"u", "v"}}));
  WriteBytes(Data("Book.unsaved-20260103-121212.locked"), "PBLOCKED");
  pb::LoadRecordFile();
  const pb::LoadOutcome outcome = pb::RecordFileLoadOutcome();
  EXPECT_EQ(outcome.unsavedCopies,
            (std::vector<std::string>{"data\\Dat.unsaved-20260102-111111.dat",
                                      "data\\Book.unsaved-20260103-121212.locked"}));
  const std::string told = pb::LoadProblemText(outcome);
  EXPECT_NE(told.find("data\\Book.unsaved-20260103-121212.locked"), std::string::npos) << told;

  // With a record file there, nothing is said of them.
  ResetBook();
  WriteBytes(RecordPath(), RecordFileOf({{"a", "b"}}));
  pb::LoadRecordFile();
  EXPECT_TRUE(pb::LoadProblemText(pb::RecordFileLoadOutcome()).empty());
}

}  // namespace
}  // namespace tktest
