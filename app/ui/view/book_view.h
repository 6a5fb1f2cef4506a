#pragma once
// The record book on screen: the main window's login list mirrors the book
// row by row (row r shows the login of entry r + 1), the editor's message
// line says why an entry was refused, and the search field selects rows.
// Each operation changes the rows first and then lets the record book
// change and save, so that the rows already show the change when a failed
// save's message comes up.

#include <cstdint>

#include "app/book/record_book.h"

namespace pb {

// Adds a row for every entry of the book, in order, after LoadRecordFile.
// When the list has no room for a row (LB_ERRSPACE), that entry and every
// later one leave the book and the record file counts as not read whole
// (ERROR_NOT_ENOUGH_MEMORY), so that no save loses them.
void ShowBookRows();
// Said on the message line when the list box has no room for a new row.
inline constexpr const char* kListFullText = "The list is full!";

// Each change below tells the user of a failed save (ReportBookChange)
// before it returns.
// Adds the entry and its row and saves; kRefused, after putting "This
// username already exists!" on the message line and beeping, when the
// login equals a stored login or password (IsStoredText); kRefused, with
// kListFullText and a warning beep, when the list box has no room for the
// row, storing nothing.
BookChange AddShownEntry(const char* login, const char* password);
// Replaces the selected row's own entry and row, and saves; kRefused
// without a selection, and kRefused with the message and beep of
// AddShownEntry when a new login equals another stored text
// (IsStoredTextExceptRow), or as AddShownEntry when the list box has no
// room for the new row (every row then stays as it was).  No row is
// selected after a replace.
BookChange ReplaceSelectedEntry(const char* login, const char* password);
// Removes the selected row and its own entry, and saves; kRefused without a
// selection.  No row is selected afterwards.
BookChange DeleteSelectedEntry();
// Takes back the newest delete or replace (UndoLastChange): the entry's
// row comes back in its place, selected, and the record file is saved.
// When its login is now held by another entry nothing comes back, the
// whole history is forgotten (UndoLastChange), and a message box owned by
// the main window says so, naming the login.  Nothing without a step.
void UndoShownChange();
// After a save that merged another copy's changes (outcome.merged, or
// copies of entries a conflict did not keep): shows the book's rows anew,
// the selection kept on the entry it was on (by its login); forgets what
// Ctrl+Z could take back, whose rows no longer hold; tells the user
// (ReportMerge).  Nothing for any other outcome.
void ShowMergedBook(const SaveOutcome& outcome);
// Reads the search field and selects the row SearchRow gives in the login
// list; selects no row when it gives nothing.
void SearchLogins();

}  // namespace pb
