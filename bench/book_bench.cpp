#include "bench/book_bench.h"

#include <cstdint>
#include <optional>

#include "app/book/locked_file.h"
#include "app/book/merge/book_merge.h"
#include "app/book/merged_save.h"
#include "app/book/password_generator.h"
#include "app/book/record_book.h"
#include "app/book/search.h"
#include "bench/position_algorithms.h"
#include "bench/startup_bench.h"
#include "toolkit/base/win.h"
#include "toolkit/lists/list_reorder.h"
#include "toolkit/lists/list_typed.h"
#include "toolkit/testing/program_folder.h"

namespace bench {
namespace {

// Quick operations run often enough for a stable median; a quadratic walk
// through 100,000 entries, which takes minutes, runs once.
constexpr Repeat kBookRepeat{15, 15000};
constexpr Repeat kGeneratorRepeat{201, 2000};
// An unlock derives a 64 MiB key: a few runs give a stable median.
constexpr Repeat kUnlockRepeat{5, 10000};
constexpr const char* kBenchMaster = "bench master password";

int g_saveFailures = 0;
// Counts the failed saves among the measured changes.
void Counted(const pb::BookChange& change) {
  if (change == pb::BookChange::kSaveFailed) ++g_saveFailures;
}
void Counted(const pb::SaveOutcome& outcome) {
  if (!outcome) ++g_saveFailures;
}

// A new empty record book; the old one is released.
void FreshBook() {
  DELETELIST(pb::RecordBook());
  pb::CreateRecordBook();
}

class BookMeasurer {
 public:
  explicit BookMeasurer(const std::vector<SampleEntry>& entries)
      : entries_(entries),
        count_(static_cast<int32_t>(entries.size())),
        last_(entries.back()),
        lastRow_(count_ - 1) {}

  // Fills `results`; what went wrong first, or "" when every check held.
  std::string Run(BookResults& results) {
    Load(results);
    Save(results);
    MergedSave(results);
    Search(results);
    Delete(results);
    Generate(results);
    Lock(results);
    return problem_;
  }

 private:
  void Check(bool holds, const char* what) {
    if (!holds && problem_.empty()) problem_ = what;
  }
  bool Whole() const { return SIZELIST(pb::RecordBook()) == 2 * count_; }

  // Puts the last entry back after a delete: appending restores the order.
  void RestoreLast() {
    if (Whole()) return;
    ADDELEMENT_S(pb::RecordBook(), last_.login.c_str());
    ADDELEMENT_S(pb::RecordBook(), last_.password.c_str());
  }

  void Load(BookResults& results) {
    results.load = Measure(kBookRepeat, FreshBook, pb::LoadRecordFile);
    Check(Whole(), "the load did not give every entry");
  }

  void Save(BookResults& results) {
    // Two passwords in turn, so that every run really changes the entry.
    int run = 0;
    results.save = Measure(kBookRepeat, [] {}, [&] {
      Counted(pb::ReplaceEntry(lastRow_, last_.login.c_str(), ++run % 2 == 1 ? "Changed!pass1" : "Changed!pass2"));
    });
    Check(pb::FindPassword(lastRow_).value_or("").starts_with("Changed!pass"), "the save's change is missing");
    // Back to the generated book, so that the search finds its query.
    Counted(pb::ReplaceEntry(lastRow_, last_.login.c_str(), last_.password.c_str()));
  }

  // Another copy's save, as this one's merge sees it: one entry more at the
  // end of the record file, which also changes its size and time.
  static bool AddFromElsewhere(int run) {
    const std::string login = "added elsewhere " + std::to_string(run);
    const std::string lines = tktest::RecordFileOf({login, "Elsewhere!pass"});
    const HANDLE file = CreateFileA(pb::kRecordFilePath, FILE_APPEND_DATA, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool whole = WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written,
                                 nullptr) != 0 &&
                       written == lines.size();
    CloseHandle(file);
    return whole;
  }

  // The save of one change after another copy added an entry: the file is
  // read again, merged and written; and the merge alone on entries in
  // memory.  The book and its file are the generated ones again after.
  void MergedSave(BookResults& results) {
    int run = 0;
    bool added = true;
    bool merged = true;
    results.mergedSave = Measure(kBookRepeat, [&] { added = AddFromElsewhere(run) && added; }, [&] {
      const pb::BookChange change = pb::ReplaceEntry(
          lastRow_, last_.login.c_str(), ++run % 2 == 1 ? "Changed!pass1" : "Changed!pass2");
      Counted(change);
      merged = merged && change.save.merged;
    });
    Check(added, "another copy's entry could not be added to the file");
    Check(merged, "a save did not merge another copy's entry");
    Check(pb::EntryCount() == count_ + run, "the merged saves did not keep every entry");
    pb::DropEntriesFrom(count_);
    Counted(pb::ReplaceEntry(lastRow_, last_.login.c_str(), last_.password.c_str()));

    const pb::BookEntries base = pb::EntriesOf(pb::RecordBook());
    pb::BookEntries ours = base;
    ours.back().password = "Changed!pass1";
    pb::BookEntries theirs = base;
    theirs.emplace_back("added elsewhere", "Elsewhere!pass");
    std::size_t size = 0;
    results.merge = Measure(kBookRepeat, [] {}, [&] { size = pb::MergeBooks(base, ours, theirs).book.size(); });
    Check(size == base.size() + 1, "the merge lost an entry");
  }

  // The locked book: the same save under a master password, then unlocks
  // of the locked file into an empty book; the lock goes again after.
  void Lock(BookResults& results) {
    Check(static_cast<bool>(pb::SetMasterPassword(pb::RecordBook(), kBenchMaster)), "the lock could not be set");
    int run = 0;
    results.lockedSave = Measure(kBookRepeat, [] {}, [&] {
      Counted(pb::ReplaceEntry(lastRow_, last_.login.c_str(), ++run % 2 == 1 ? "Changed!pass1" : "Changed!pass2"));
    });
    Counted(pb::ReplaceEntry(lastRow_, last_.login.c_str(), last_.password.c_str()));
    std::vector<double> growth;
    double before = 0;
    results.unlock = Measure(kUnlockRepeat, [&] {
      FreshBook();
      pb::ForgetLockKey();
      before = WorkingSetMb(GetCurrentProcess());
    }, [&] {
      pb::UnlockBook(pb::RecordBook(), kBenchMaster);
      growth.push_back(WorkingSetMb(GetCurrentProcess()) - before);
    });
    results.unlockGrowthMb = Summarise(std::move(growth));
    Check(Whole(), "the unlock did not give every entry");
    pb::ForgetLockKey();
    pb::DeleteLockedFiles();
  }

  // `expectedRow` -1: the query is found nowhere.
  Summary SearchFor(const char* query, std::optional<int32_t> (*search)(TkList*, const char*),
                    int32_t expectedRow, const char* what) {
    std::optional<int32_t> found;
    const Summary summary =
        Measure(kBookRepeat, [&] { found = 0; }, [&] { found = search(pb::RecordBook(), query); });
    Check(found.value_or(-1) == expectedRow, what);
    return summary;
  }

  void Search(BookResults& results) {
    const std::string query = QueryInLastPassword(entries_);
    Check(!query.empty(), "no query found only in the last password");
    results.searchLast = SearchFor(query.c_str(), pb::SearchRow, lastRow_, "the search missed the last row");
    results.searchNowhere =
        SearchFor(kQueryFoundNowhere, pb::SearchRow, -1, "the search found the query found nowhere");
    results.searchLastByPosition = SearchFor(query.c_str(), SearchRowByPosition, lastRow_,
                                             "the search by position missed the last row");
    results.searchNowhereByPosition = SearchFor(kQueryFoundNowhere, SearchRowByPosition, -1,
                                                "the search by position found the query found nowhere");
  }

  void Delete(BookResults& results) {
    const auto restoreLast = [&] { RestoreLast(); };
    results.deleteEntry = Measure(kBookRepeat, restoreLast, [&] { Counted(pb::DeleteEntry(lastRow_)); });
    Check(SIZELIST(pb::RecordBook()) == 2 * count_ - 2, "the delete did not remove one entry");
    results.deleteByPosition = Measure(kBookRepeat, restoreLast, [&] {
      DeleteLoginByPosition(pb::RecordBook(), last_.login.c_str());
      Counted(pb::SaveRecordFile());
    });
    Check(SIZELIST(pb::RecordBook()) == 2 * count_ - 2, "the delete by position did not remove one entry");
    // The program's delete addresses the row's elements by the row itself,
    // after checking the book holds the row.
    results.deleteBookOnly = Measure(kBookRepeat, restoreLast, [&] {
      if (2 * lastRow_ + 2 > SIZELIST(pb::RecordBook())) return;
      DELETEELEMENT(pb::RecordBook(), 2 * lastRow_ + 1);
      DELETEELEMENT(pb::RecordBook(), 2 * lastRow_ + 1);
    });
    results.deleteBookOnlyByPosition = Measure(kBookRepeat, restoreLast, [&] {
      DeleteLoginByPosition(pb::RecordBook(), last_.login.c_str());
    });
    Check(SIZELIST(pb::RecordBook()) == 2 * count_ - 2, "the book-only delete did not remove one entry");
    RestoreLast();
  }

  void Generate(BookResults& results) {
    std::string password;
    results.generate = Measure(kGeneratorRepeat, [] {}, [&] { password = pb::GeneratePassword(); });
    Check(password.size() == 15, "the generator gave no 15-character password");
  }

  const std::vector<SampleEntry>& entries_;
  const int32_t count_;
  const SampleEntry& last_;
  const int32_t lastRow_;
  std::string problem_;
};

// The record file in `folder`, the working folder then; what went wrong,
// or "".
std::string PrepareBook(const std::vector<SampleEntry>& entries, const std::string& folder) {
  if (entries.empty()) return "no entries";
  if (!WriteWholeFile(folder + "\\data\\Dat.dat", RecordFileBytes(entries)) ||
      !SetCurrentDirectoryA(folder.c_str())) {
    return "the record file could not be written";
  }
  return {};
}

}  // namespace

BookResults MeasureBook(const std::vector<SampleEntry>& entries, const std::string& folder) {
  BookResults results;
  results.problem = PrepareBook(entries, folder);
  if (!results.problem.empty()) return results;
  g_saveFailures = 0;
  results.problem = BookMeasurer(entries).Run(results);
  if (results.problem.empty() && g_saveFailures != 0) results.problem = "a save failed";
  return results;
}

void MeasureAddsAndDeletes(const std::vector<SampleEntry>& entries, const std::string& folder,
                           int cycles, SessionResults& results) {
  results.cycles = cycles;
  std::string problem = PrepareBook(entries, folder);
  if (problem.empty()) {
    FreshBook();
    pb::LoadRecordFile();
    const auto count = static_cast<int32_t>(entries.size());
    g_saveFailures = 0;
      const auto addAndDelete = [&] {
      // A login no generated entry has: the sample logins hold no capitals.
      Counted(pb::AddEntry("Session.Entry@mail.example", "Session!pass1"));
      Counted(pb::DeleteEntry(count));
    };
    addAndDelete();
    results.bookBeforeMb = WorkingSetMb(GetCurrentProcess());
    for (int cycle = 0; cycle < cycles; ++cycle) addAndDelete();
    results.bookAfterMb = WorkingSetMb(GetCurrentProcess());
      if (g_saveFailures != 0) problem = "a save failed";
    if (SIZELIST(pb::RecordBook()) != 2 * count) {
      problem = "the adds and deletes did not leave the book as it was";
    }
  }
  if (results.problem.empty()) results.problem = problem;
}

}  // namespace bench
