#pragma once
// Another copy's changes merged into the book on screen: the questions a
// merge's conflicts ask, and the list shown anew after a merged save.

#include "app/book/save_outcome.h"

namespace pb {

// Makes every later merge ask the user about each of its conflicts in a
// Yes/No message box owned by the window in use, naming the two logins
// (never a password): Yes keeps this copy's entry, No the other copy's.
void AskAboutMergeConflicts();

// After a save that merged another copy's changes (outcome.merged): shows
// the book's rows anew, the selection kept on the entry it was on (by its
// login); forgets what Ctrl+Z could take back, whose rows no longer hold,
// and says so when there was something; names the copies that hold the
// entries conflicts did not keep.  Nothing for any other outcome.
void ShowMergedBook(const SaveOutcome& outcome);

}  // namespace pb
