#include "app/book/merged_save.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/book/locked_file.h"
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

// How the merge reads and writes one kind of book file.
struct FileWay {
  // Reads the file as it is now into `theirs`; false when it cannot be
  // merged (not read whole, damaged, sealed under another key).
  std::function<bool(BookEntries& theirs)> read;
  // Makes the file just read the one the next write may replace.
  std::function<void()> adopt;
  // Writes the entries a conflict did not keep to a new copy beside the
  // file; 0 or the Win32 error.
  std::function<DWORD(TkList* left, std::string& path)> writeCopy;
  // Writes the merged book over the file, or only records that the file
  // holds it already (`fileHoldsIt`).
  std::function<SaveOutcome(TkList* merged, bool fileHoldsIt)> write;
};

// The merge of the file `way` reads with `book` against `base`, written
// the same way; `refused` when the file cannot be merged (see SaveMerged).
SaveOutcome Merged(TkList*& book, BookEntries& base, const FileWay& way, SaveOutcome refused) {
  SaveOutcome outcome = std::move(refused);
  for (int tries = 0; tries < kMergeTries && outcome.stop == SaveStop::kChanged; ++tries) {
    BookEntries theirs;
    if (!way.read(theirs)) break;
    const BookEntries ours = EntriesOf(book);
    BookMerge merge = MergeBooks(base, ours, theirs);
    const BookEntries taken = SettleConflicts(merge, Choices(merge));
    if (!taken.empty()) {
      TkList* const left = ListOf(taken);
      std::string copy;
      const DWORD error = left == nullptr ? ERROR_NOT_ENOUGH_MEMORY : way.writeCopy(left, copy);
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
    way.adopt();
    std::vector<std::string> copies = std::move(outcome.mergeCopies);
    outcome = way.write(book, fileHoldsIt);
    outcome.merged = changed;
    outcome.mergeCopies = std::move(copies);
  }
  return outcome;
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

BookEntries EntriesOf(const tk::SecretTexts& texts) {
  BookEntries entries;
  entries.reserve(texts.size() / 2);
  for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
    entries.emplace_back(texts[i], texts[i + 1]);
  }
  return entries;
}

SaveOutcome SaveMerged(TkList*& book, RecordFileState& state, BookEntries& base) {
  RecordFileState read;
  FileWay way;
  way.read = [&read](BookEntries& theirs) {
    read = {};
    return ReadTheirs(theirs, read);
  };
  way.adopt = [&] {
    state.seen = read.seen;
    state.changedElsewhere = false;
    // The file merged with has no line a save never writes: a copy of a
    // damaged file's bytes, if one was still to be kept, would keep theirs.
    state.firstDamagedLine = 0;
  };
  way.writeCopy = &WriteUnsavedCopy;
  way.write = [&state](TkList* merged, bool fileHoldsIt) {
    state.unsaved = !fileHoldsIt;
    return fileHoldsIt ? SaveOutcome{} : WriteBook(merged, state);
  };
  return Merged(book, base, way, {SaveStop::kChanged, kRecordFileChangedError});
}

SaveOutcome SaveLockedMerged(TkList*& book, BookEntries& base) {
  FileStamp stamp;
  bool otherKey = false;
  FileWay way;
  way.read = [&](BookEntries& theirs) {
    tk::SecretTexts texts;
    const UnlockOutcome read = ReadUnderLockKey(texts, stamp);
    otherKey = read.status == LockedStatus::kWrongPassword;
    const bool whole = read.status == LockedStatus::kOpened && texts.size() % 2 == 0;
    if (whole) theirs = EntriesOf(texts);
    WipeTexts(texts);
    return whole;
  };
  way.adopt = [&stamp] { AdoptLockedStamp(stamp); };
  way.writeCopy = &WriteUnsavedLockedCopy;
  way.write = [](TkList* merged, bool fileHoldsIt) {
    return fileHoldsIt ? SaveOutcome{SaveStop::kNone, 0, true} : SaveLockedBook(merged);
  };
  SaveOutcome outcome = Merged(book, base, way, {SaveStop::kChanged, 0, true});
  outcome.otherMasterPassword = outcome.stop == SaveStop::kChanged && otherKey;
  return outcome;
}

}  // namespace pb
