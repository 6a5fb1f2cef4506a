#include "app/book/record_book.h"

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/book/locked_copies.h"
#include "app/book/locked_file.h"
#include "app/book/merged_save.h"
#include "app/book/record_file.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/lists/list_reorder.h"
#include "toolkit/lists/list_typed.h"

namespace pb {

namespace {

// The record book and what the run knows of its record file, one unit with
// one owner.  Kept for the whole run and never released: the book lives as
// long as the program.
struct Book {
  TkList* entries = nullptr;
  RecordFileState file;
  std::vector<std::string> unsavedCopies;  // found when there was no file
  // The book as the record file held it when this run last read or wrote
  // it whole, which a merge with another copy's changes starts from;
  // nothing while there is none (the file not read whole, a locked book
  // before its first unlock or save).
  // Its texts are wiped when it is replaced.
  std::optional<BookEntries> base;
  // The record file as TakeInRecordFileChange last found it, so that a
  // change it could not take in is read once, not at every look.
  std::optional<FileStamp> lookedAt;
};

Book& TheBook() {
  static Book book;
  return book;
}

// Row r's entry is addressed by the row itself (login at 2r+1, password at
// 2r+2), never by looking its text up: a text may repeat in the book (a
// record file or a replace can make a login equal an earlier login or
// password), and a lookup would then land on another entry and shift the
// pairing of every later one.
int32_t LoginPosition(int32_t row) { return 2 * row + 1; }
int32_t PasswordPosition(int32_t row) { return 2 * row + 2; }

BookChange Saved() {
  const SaveOutcome outcome = SaveRecordFile();
  return {outcome ? BookChange::kSaved : BookChange::kSaveFailed, outcome};
}

}  // namespace

void CreateRecordBook() {
  Book& book = TheBook();
  book.entries = NEWLIST();
  book.file = {};
  book.base.reset();
  book.unsavedCopies.clear();
}

TkList* RecordBook() { return TheBook().entries; }

void LoadRecordFile() {
  Book& book = TheBook();
  LoadRecords(book.entries, book.file);
  book.base.reset();
  if (book.file.unreadError == 0) book.base = EntriesOf(book.entries);
  if (book.file.seen && !book.file.seen->present) book.unsavedCopies = UnsavedCopies();
}

void RemoveLeftoverFiles() {
  RemoveRecordLeftovers();
  RemoveLockedLeftovers();
}

LoadOutcome RecordFileLoadOutcome() {
  return {RecordFileUnreadError(), RecordFileFirstDamagedLine(), TheBook().unsavedCopies};
}

SaveOutcome SaveRecordFile() {
  Book& book = TheBook();
  // With a master password the book goes to the locked file only, and
  // whether that save failed decides what the end of the program keeps.
  if (HasLockKey()) {
    SaveOutcome outcome = SaveLockedBook(book.entries);
    if (outcome.stop == SaveStop::kChanged && book.base) {
      outcome = SaveLockedMerged(book.entries, *book.base);
    }
    book.file.unsaved = outcome.stop != SaveStop::kNone;
    if (outcome) book.base = EntriesOf(book.entries);
    return outcome;
  }
  SaveOutcome outcome = WriteBook(book.entries, book.file);
  // Another copy's change meets this one in a merge, from what both had.
  if (outcome.stop == SaveStop::kChanged && book.base && book.file.unreadError == 0) {
    outcome = SaveMerged(book.entries, book.file, *book.base);
  }
  if (outcome) book.base = EntriesOf(book.entries);
  return outcome;
}

void RememberBookAsRead() { TheBook().base = EntriesOf(TheBook().entries); }

SaveOutcome TakeInRecordFileChange() {
  Book& book = TheBook();
  if (HasLockKey() || !book.base || book.file.unreadError != 0 || !book.file.seen) return {};
  FileStamp now;
  if (StampRecordFile(now) != 0 || !now.present || now == *book.file.seen || now == book.lookedAt) {
    return {};
  }
  book.lookedAt = now;
  SaveOutcome outcome = SaveMerged(book.entries, book.file, *book.base);
  if (outcome) {
    book.base = EntriesOf(book.entries);
  } else if (outcome.stop == SaveStop::kChanged) {
    book.file.changedElsewhere = true;
  }
  return outcome;
}

SaveOutcome SavePlainRecordFile() {
  Book& book = TheBook();
  const bool unsaved = book.file.unsaved;
  const SaveOutcome outcome = WriteBook(book.entries, book.file);
  if (outcome) {
    // What the record file now holds is what a later merge starts from.
    book.base = EntriesOf(book.entries);
  } else {
    book.file.unsaved = unsaved;
  }
  return outcome;
}

DWORD RecordFileUnreadError() { return TheBook().file.unreadError; }

int64_t RecordFileFirstDamagedLine() { return TheBook().file.firstDamagedLine; }

bool HasUnsavedChanges() { return TheBook().file.unsaved; }

ExitSave SaveBeforeExit() {
  Book& book = TheBook();
  if (!book.file.unsaved) return {};
  const bool locked = HasLockKey();
  if (SaveRecordFile().stop == SaveStop::kNone) return {ExitSave::kSaved, {}, 0, locked};
  ExitSave kept{ExitSave::kCopied, {}, 0, locked};
  const DWORD error = locked ? WriteUnsavedLockedCopy(book.entries, kept.copy)
                             : WriteUnsavedCopy(book.entries, kept.copy);
  if (error != 0) return {ExitSave::kNowhere, {}, error, locked};
  return kept;
}

void MarkRecordFileUnread(DWORD error) {
  TheBook().file.unreadError = error;
  TheBook().base.reset();
}

bool IsStoredText(const char* text) {
  TkList* const entries = RecordBook();
  const std::string_view wanted = tk::TextOf(text);
  for (TkElement* element = FIRSTELEMENT(entries); element != nullptr;
       element = NEXTELEMENT(entries)) {
    std::string stored = tk::TakeString(GETLIST_S(entries));
    const tk::WipeAtScopeEnd wipe(stored);
    if (stored == wanted) return true;
  }
  return false;
}

bool IsStoredTextExceptRow(const char* text, int32_t row) {
  TkList* const entries = RecordBook();
  const std::string_view wanted = tk::TextOf(text);
  int32_t position = 1;
  for (TkElement* element = FIRSTELEMENT(entries); element != nullptr;
       element = NEXTELEMENT(entries), ++position) {
    if (position == LoginPosition(row) || position == PasswordPosition(row)) continue;
    if (tk::StringValueOf(element) == wanted) return true;
  }
  return false;
}

bool HoldsRow(int32_t row) {
  // So that nothing past the last element is ever read or written.
  if (row < 0) return false;
  return 2 * static_cast<int64_t>(row) + 2 <= SIZELIST(RecordBook());
}

void DropEntriesFrom(int32_t row) {
  if (!HoldsRow(row)) return;
  // The entries dropped are still in the file: a merge against it would
  // take them for deleted here.
  TheBook().base.reset();
  TkList*& entries = TheBook().entries;
  // DELETEELEMENT looks its position up from the first element, so deleting
  // the tail one by one would walk the book once per element: the entries
  // kept are copied to a new list instead.
  TkList* kept = NEWLIST();
  try {
    if (kept == nullptr) throw std::bad_alloc();
    TkElement* element = FIRSTELEMENT(entries);
    for (int32_t position = 1; position <= 2 * row; ++position, element = NEXTELEMENT(entries)) {
      const std::string_view text = tk::StringValueOf(element);
      ADDELEMENT_S(kept, text.empty() ? "" : text.data());
    }
  } catch (...) {
    // Without memory for the copy the tail goes one element at a time.
    DELETELIST(kept);
    while (SIZELIST(entries) > 2 * row) DELETEELEMENT(entries, SIZELIST(entries));
    return;
  }
  DELETELIST(entries);
  entries = kept;
}

BookChange AddEntry(const char* login, const char* password) {
  TkList* const entries = RecordBook();
  ADDELEMENT_S(entries, login);
  ADDELEMENT_S(entries, password);
  return Saved();
}

BookChange ReplaceEntry(int32_t row, const char* login, const char* password) {
  if (!HoldsRow(row)) return BookChange::kRefused;
  TkList* const entries = RecordBook();
  // Reading the login makes it the current element; its password follows.
  FREESTRING(GETVALUEELEMENT_S(entries, LoginPosition(row)));
  SETLIST_S(entries, login);
  NEXTELEMENT(entries);
  SETLIST_S(entries, password);
  return Saved();
}

BookChange InsertEntry(int32_t row, const char* login, const char* password) {
  // One past the last entry is the end of the book.
  if (row != 0 && !HoldsRow(row - 1)) return BookChange::kRefused;
  TkList* const entries = RecordBook();
  INSERTELEMENT_S(entries, LoginPosition(row), login);
  INSERTELEMENT_S(entries, PasswordPosition(row), password);
  return Saved();
}

BookChange DeleteEntry(int32_t row) {
  if (!HoldsRow(row)) return BookChange::kRefused;
  TkList* const entries = RecordBook();
  // The password moves into the login's position when the login goes.
  DELETEELEMENT(entries, LoginPosition(row));
  DELETEELEMENT(entries, LoginPosition(row));
  return Saved();
}

std::optional<std::string> FindPassword(int32_t row) {
  if (!HoldsRow(row)) return std::nullopt;
  return tk::TakeString(GETVALUEELEMENT_S(RecordBook(), PasswordPosition(row)));
}

std::optional<std::string> FindLogin(int32_t row) {
  if (!HoldsRow(row)) return std::nullopt;
  return tk::TakeString(GETVALUEELEMENT_S(RecordBook(), LoginPosition(row)));
}

int32_t EntryCount() { return static_cast<int32_t>(SIZELIST(RecordBook()) / 2); }

int32_t VisitLogins(const std::function<bool(std::string_view login)>& visit) {
  TkList* const entries = RecordBook();
  int32_t row = 0;
  // Every other element is a login: the walk steps over the passwords.
  for (TkElement* login = FIRSTELEMENT(entries); login != nullptr; ++row) {
    if (!visit(tk::StringValueOf(login))) return row;
    NEXTELEMENT(entries);  // the login's password
    login = NEXTELEMENT(entries);
  }
  return row;
}

}  // namespace pb
