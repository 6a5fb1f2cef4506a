#include "app/book/merged_save.h"

#include <string>
#include <utility>
#include <vector>

#include "toolkit/lists/list_reorder.h"
#include "toolkit/lists/list_typed.h"

namespace pb {

namespace {

// A merge written while yet another change came in is merged again, so
// many times at most: a writer that never stops cannot hold the save.
constexpr int kMergeTries = 3;

ConflictChooser& TheChooser() {
  static ConflictChooser chooser;
  return chooser;
}

// A new list holding `entries`, or null when memory runs out.  Its
// elements wipe their texts as the list goes.
TkList* ListOf(const BookEntries& entries) {
  TkList* list = NEWLIST();
  if (list == nullptr) return nullptr;
  try {
    for (const BookEntry& entry : entries) {
      ADDELEMENT_S(list, entry.login.c_str());
      ADDELEMENT_S(list, entry.password.c_str());
    }
  } catch (...) {
    DELETELIST(list);
    return nullptr;
  }
  return list;
}

std::vector<MergeSide> Choices(const BookMerge& merge) {
  std::vector<MergeSide> kept;
  for (const MergeConflict& conflict : merge.conflicts) {
    const ConflictChooser& chooser = TheChooser();
    kept.push_back(chooser ? chooser(conflict.kind, merge.book[conflict.ours].login,
                                     merge.book[conflict.theirs].login)
                           : MergeSide::kOurs);
  }
  return kept;
}

// A merge that stopped before its write: the file and the book stay as
// they were, and the copies already written are still named.
SaveOutcome Failed(SaveOutcome outcome, DWORD error) {
  outcome.stop = SaveStop::kFailed;
  outcome.error = error;
  return outcome;
}

// The record file as it is now, when it was read whole and clean.
bool ReadTheirs(BookEntries& theirs, RecordFileState& read) {
  TkList* list = NEWLIST();
  if (list == nullptr) return false;
  try {
    ReadRecordFile(list, read);
  } catch (...) {
    read.unreadError = ERROR_NOT_ENOUGH_MEMORY;
  }
  const bool whole = read.unreadError == 0 && read.firstDamagedLine == 0 && read.seen;
  if (whole) theirs = EntriesOf(list);
  DELETELIST(list);
  return whole;
}

}  // namespace

void SetConflictChooser(ConflictChooser chooser) { TheChooser() = std::move(chooser); }

BookEntries EntriesOf(TkList* book) {
  BookEntries entries;
  entries.reserve(static_cast<std::size_t>(SIZELIST(book) / 2));
  for (TkElement* login = FIRSTELEMENT(book); login != nullptr; login = NEXTELEMENT(book)) {
    TkElement* const password = NEXTELEMENT(book);
    if (password == nullptr) break;
    entries.emplace_back(std::string(tk::StringValueOf(login)),
                         std::string(tk::StringValueOf(password)));
  }
  return entries;
}

SaveOutcome SaveMerged(TkList*& book, RecordFileState& state, BookEntries& base) {
  SaveOutcome outcome{SaveStop::kChanged, kRecordFileChangedError};
  for (int tries = 0; tries < kMergeTries && outcome.stop == SaveStop::kChanged; ++tries) {
    BookEntries theirs;
    RecordFileState read;
    if (!ReadTheirs(theirs, read)) break;
    const BookEntries ours = EntriesOf(book);
    BookMerge merge = MergeBooks(base, ours, theirs);
    const BookEntries taken = SettleConflicts(merge, Choices(merge));
    if (!taken.empty()) {
      TkList* const left = ListOf(taken);
      std::string copy;
      const DWORD error = left == nullptr ? ERROR_NOT_ENOUGH_MEMORY : WriteUnsavedCopy(left, copy);
      DELETELIST(left);
      if (error != 0) return Failed(std::move(outcome), error);
      outcome.mergeCopies.push_back(copy);
    }
    TkList* const merged = ListOf(merge.book);
    if (merged == nullptr) return Failed(std::move(outcome), ERROR_NOT_ENOUGH_MEMORY);
    const bool changed = outcome.merged || merge.book != ours;
    // A file that holds the merge already is not written again: two copies
    // that each took in the other's save would otherwise answer each
    // other's writes for ever.
    const bool fileHoldsIt = merge.book == theirs;
    DELETELIST(book);
    book = merged;
    base = std::move(theirs);
    state.seen = read.seen;
    state.changedElsewhere = false;
    // The file merged with has no line a save never writes: a copy of a
    // damaged file's bytes, if one was still to be kept, would keep theirs.
    state.firstDamagedLine = 0;
    std::vector<std::string> copies = std::move(outcome.mergeCopies);
    state.unsaved = !fileHoldsIt;
    outcome = fileHoldsIt ? SaveOutcome{} : WriteBook(book, state);
    outcome.merged = changed;
    outcome.mergeCopies = std::move(copies);
  }
  return outcome;
}

}  // namespace pb
