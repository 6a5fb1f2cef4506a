#include "app/book/undo_history.h"

#include <deque>
#include <string_view>

#include "toolkit/base/check.h"
#include "toolkit/base/win_system.h"
#include "toolkit/lists/list_core.h"
#include "toolkit/lists/list_reorder.h"
#include "toolkit/lists/list_typed.h"

namespace pb {

namespace {

// Oldest first.  A deque never moves its elements when one is added or
// removed at either end, so no copy of a step's texts is left behind.
std::deque<UndoStep>& Steps() {
  static std::deque<UndoStep> steps;
  return steps;
}

// SecureZeroMemory, unlike a plain loop or memset, is never left out by
// the compiler although nothing reads the bytes afterwards.
void Wipe(std::string& text) {
  if (!text.empty()) SecureZeroMemory(text.data(), text.size());
}

// The texts are read in place and copied once, into the step itself.
void Remember(UndoKind kind, int32_t row) {
  TkList* const book = RecordBook();
  const std::string_view login = tk::StringValueOf(SELECTELEMENT(book, 2 * row + 1));
  const std::string_view password = tk::StringValueOf(SELECTELEMENT(book, 2 * row + 2));
  std::deque<UndoStep>& steps = Steps();
  if (steps.size() == kUndoDepth) steps.pop_front();
  steps.emplace_back(kind, row, login, password);
}

// Whether any element of the book equals `text`, leaving out row `row`'s
// own two (-1: none left out).
bool StoredOutsideRow(std::string_view text, int32_t row) {
  TkList* const book = RecordBook();
  int32_t position = 1;
  for (TkElement* element = FIRSTELEMENT(book); element != nullptr;
       element = NEXTELEMENT(book), ++position) {
    if ((position + 1) / 2 - 1 == row) continue;
    if (tk::StringValueOf(element) == text) return true;
  }
  return false;
}

}  // namespace

UndoStep::UndoStep(UndoKind what, int32_t where, std::string_view oldLogin,
                   std::string_view oldPassword)
    : kind(what), row(where), login(oldLogin), password(oldPassword) {}

UndoStep::~UndoStep() {
  Wipe(login);
  Wipe(password);
}

BookChange DeleteEntryUndoably(int32_t row) {
  if (!HoldsRow(row)) return BookChange::kRefused;
  // The step is made first, so that it is there whatever the save does.
  Remember(UndoKind::kDeleted, row);
  return DeleteEntry(row);
}

BookChange ReplaceEntryUndoably(int32_t row, const char* login, const char* password) {
  if (!HoldsRow(row)) return BookChange::kRefused;
  Remember(UndoKind::kReplaced, row);
  return ReplaceEntry(row, login, password);
}

const UndoStep* LastUndoStep() { return Steps().empty() ? nullptr : &Steps().back(); }

bool UndoRepeatsALogin() {
  const UndoStep* const step = LastUndoStep();
  if (step == nullptr) return false;
  return StoredOutsideRow(step->login, step->kind == UndoKind::kReplaced ? step->row : -1);
}

BookChange UndoLastChange() {
  const UndoStep* const step = LastUndoStep();
  if (step == nullptr) return BookChange::kRefused;
  if (UndoRepeatsALogin()) {
    ForgetUndoSteps();
    return BookChange::kRefused;
  }
  // Every change since this step was either taken back already or added an
  // entry at the end, so the step's row is still where it was: a deleted
  // entry's row is at most one past the last, a replaced entry's row holds
  // what the replace put there.
  const BookChange change =
      step->kind == UndoKind::kDeleted
          ? InsertEntry(step->row, step->login.c_str(), step->password.c_str())
          : ReplaceEntry(step->row, step->login.c_str(), step->password.c_str());
  TK_CHECK(change != BookChange::kRefused);
  Steps().pop_back();
  return change;
}

std::size_t UndoStepCount() { return Steps().size(); }

void ForgetUndoSteps() { Steps().clear(); }

}  // namespace pb
