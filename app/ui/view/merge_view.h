#pragma once
// Another copy's changes merged into the book: the questions a merge's
// conflicts ask, and what the user is told after a merged save.

#include "app/book/save_outcome.h"

namespace pb {

// Makes every later merge ask the user about each of its conflicts in a
// Yes/No message box owned by the window in use, naming the two logins
// (never a password): Yes keeps this copy's entry, No the other copy's.
void AskAboutMergeConflicts();

// Tells, in a message box owned by the window in use, that another copy's
// changes were merged in, when there is more to say than the list shows:
// that what Ctrl+Z could take back was forgotten (`forgotten`), and which
// copies hold the entries the conflicts did not keep.  Nothing otherwise.
void ReportMerge(bool forgotten, const SaveOutcome& outcome);

}  // namespace pb
