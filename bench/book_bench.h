#pragma once
// The record book's operations timed inside this process on a real record
// file, without any window: what the book does while the program's window
// waits (the rows it mirrors are the start-up's and the long session's).

#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/long_session.h"
#include "bench/sample_book.h"

namespace bench {

struct BookResults {
  Summary load;                     // LoadRecordFile into an empty book
  Summary save;                     // ReplaceEntry of the last row: one change, then the save
  Summary mergedSave;               // the same after another copy added an entry to the file
  Summary merge;                    // MergeBooks alone: one change here, one add there
  Summary searchLast;               // SearchRow, query in the last entry's password
  Summary searchNowhere;            // SearchRow, query found nowhere
  Summary searchLastByPosition;     // the same two with the search by position
  Summary searchNowhereByPosition;
  Summary deleteEntry;              // DeleteEntry of the last row (with its save)
  Summary deleteByPosition;         // the same by position lookup (with its save)
  Summary deleteBookOnly;           // the book's part of the program's delete
  Summary deleteBookOnlyByPosition; // the book's part of the delete by position
  Summary generate;                 // GeneratePassword
  Summary lockedSave;               // the same change as `save`, sealed to the locked file
  Summary unlock;                   // UnlockBook: key derivation, open, fill an empty book
  Summary unlockGrowthMb;           // working set after each unlock minus before it (MB)
  std::string problem;              // what went wrong, "" when every check held
};

// Runs every measurement on a book of `entries`, with `folder` (which holds
// a data folder) as the working folder; its data\Dat.dat is rewritten.
BookResults MeasureBook(const std::vector<SampleEntry>& entries, const std::string& folder);

// Loads the book of `entries` as MeasureBook does, then adds a new entry
// and deletes it again (AddEntry, DeleteEntry, each with its save)
// 1 + `cycles` times, reading this process's working set after the first
// and after the last; fills the book half of `results`.
void MeasureAddsAndDeletes(const std::vector<SampleEntry>& entries, const std::string& folder,
                           int cycles, SessionResults& results);

}  // namespace bench
