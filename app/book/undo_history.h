#pragma once
// What the user can take back: the entries that deletes and replaces took
// out of the record book during this run, newest last, each with its row.
// The history knows no window; the windows show an undo (app/ui/view/book_view.h).
// The texts are secrets: a step's are wiped when the step is dropped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/book/record_book.h"

namespace pb {

// How many steps back the history reaches; a step beyond it is dropped.
inline constexpr std::size_t kUndoDepth = 20;

// What a step took away from its row.
enum class UndoKind {
  kDeleted,   // the entry was removed; the rows after it moved up
  kReplaced,  // the entry was overwritten by another one in the same row
};

// One step: row `row`'s entry as it was before the delete or the replace.
// It stays where it was made (never copied, never moved), so that its texts
// are in one place only, which its end wipes.
struct UndoStep {
  UndoStep(UndoKind what, int32_t where, std::string_view oldLogin, std::string_view oldPassword);
  ~UndoStep();
  UndoStep(const UndoStep&) = delete;
  UndoStep& operator=(const UndoStep&) = delete;

  const UndoKind kind;
  const int32_t row;
  std::string login;
  std::string password;
};

// DeleteEntry, remembering the removed entry as the newest step whenever
// the book changed (saved or not).
[[nodiscard]] BookChange DeleteEntryUndoably(int32_t row);
// ReplaceEntry, remembering the overwritten entry the same way.
[[nodiscard]] BookChange ReplaceEntryUndoably(int32_t row, const char* login, const char* password);

// The step UndoLastChange takes back; null when there is none.  Valid until
// the history changes.
const UndoStep* LastUndoStep();
// True when taking back the newest step would store its login a second
// time: an entry other than the one a replace gives back holds that text as
// its login or password.  The editor refuses such a login (IsStoredText),
// and so does the undo.  False without a step.
bool UndoRepeatsALogin();
// Takes back the newest step and drops it: puts the deleted entry back as
// its row, or the old entry over the new one in its row, and saves (kSaved
// or kSaveFailed).  kRefused, changing nothing in the book, without a step,
// and when UndoRepeatsALogin holds: then every step is forgotten, since the
// rows of the older ones count on this one being taken back first.
[[nodiscard]] BookChange UndoLastChange();
// How many steps the history holds.
std::size_t UndoStepCount();
// Drops every step (a fresh book, a test's start).
void ForgetUndoSteps();

}  // namespace pb
