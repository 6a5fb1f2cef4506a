#pragma once
// Test support for the record book, which needs no window: a fresh record
// book and a fresh working folder with a `data` folder, so that
// data\Dat.dat is a real file of the test's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/book/record_book.h"
#include "app/book/save_outcome.h"
#include "app/ui/view/failure_messages.h"
#include "toolkit/base/win.h"
#include "toolkit/lists/list_core.h"

namespace tktest {

using Entry = std::pair<std::string, std::string>;  // login, password
using Entries = std::vector<Entry>;

// The bytes of a file, or nothing when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
bool Exists(const std::filesystem::path& path);

// True when the tests run under Wine.
bool RunsOnWine();
// Makes the symbolic link `link` -> `target` (host paths with '/', `link`
// relative to the working folder, `target` to the link's folder) with the
// host system's own ln, which Wine follows as Windows follows a link, and
// waits until `made` holds; false when it did not in time.
bool MakeHostLink(const std::string& target, const std::string& link, bool (*made)());

// Every element of a list, in position order.
std::vector<std::string> Elements(TkList* book);
// The book read as entries (it must hold an even number of elements).
Entries EntriesOf(TkList* book);
// The record-file bytes that a save of these entries writes.
std::string RecordFileOf(const Entries& entries);
// Appends entries to a list without any row or save.
void Fill(TkList* book, const Entries& entries);

// Names each case of a parameterised test after the case's `name`.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
    return test.param.name;
  }
};

// Save failures reported since the running test began: what the windows
// tell of each outcome handed to Told (failure_messages.h).
std::vector<pb::SaveFailure>& Failures();
// Tells `change` or `outcome` as the windows do (ReportBookChange,
// ReportSaveOutcome), into Failures(), and gives it back.
pb::BookChange Told(const pb::BookChange& change);
pb::SaveOutcome Told(const pb::SaveOutcome& outcome);
// Told, for a statement that needs nothing back.
void Tell(const pb::BookChange& change);
void Tell(const pb::SaveOutcome& outcome);

using pb::SaveFailure;
using pb::SystemErrorText;
using pb::kRecordFileChangedError;

class RecordBookTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new empty record book.
  static void ResetBook();

  // data\Dat.dat of this test's working folder.
  std::filesystem::path RecordPath() const { return folder_ / "data" / "Dat.dat"; }
  std::filesystem::path TemporaryPath() const { return folder_ / "data" / "Dat.dat.tmp"; }
  const std::filesystem::path& folder() const { return folder_; }

  // Puts entries in the book, as a load would, without touching the record
  // file.
  static void Preload(const Entries& entries);

 private:
  std::filesystem::path folder_;
  std::string previousFolder_;
};

// A record book test that begins and ends with no lock key, so that the key
// one test locks with never seals another test's saves.
class LockedBookTest : public RecordBookTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path Locked() const { return folder() / "data" / "Book.locked"; }
  std::filesystem::path Previous() const { return folder() / "data" / "Book.locked.previous"; }
  // The entries the locked file at `path` opens to with `password`; a note
  // when it does not open.
  static Entries Opened(const std::filesystem::path& path, const char* password);
};

}  // namespace tktest
