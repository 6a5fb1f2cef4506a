#pragma once
// The record book: the one string list holding every entry's login and
// password alternately (login of entry k at position 2k-1, its password at
// 2k), mirrored row by row in the main window's login list (gadget 1: row r
// shows the login at position 2r+1), and kept in the record file
// data\Dat.dat under the working directory.  Everything runs on the
// user-interface thread.

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/lists/list_core.h"

// Makes the record book a new empty list, with nothing known of the record
// file yet; called once, at start-up.
void CreateRecordBook();
// The record book's list handle (null before CreateRecordBook).
TkList* RecordBook();

// Appends every entry of data\Dat.dat to the book and its logins as rows;
// a missing file leaves both as they are.  A file that is there but cannot
// be read whole (held by another program, access denied, a read that
// stopped, a line too large for memory) is never overwritten afterwards
// (see record_file.h).
void LoadRecordFile();
// Tells the user, in a message box owned by the active window, that the
// last LoadRecordFile could not read the record file whole and why; nothing
// when it could.  Called once the main window shows.
void ReportLoadProblem();
// Writes the whole book to data\Dat.dat by replacing the file in one step,
// keeping the file's attributes; true when the file now holds the book.  A
// failure, a record file the load could not read whole, or one that another
// program has changed or created since this program last read or wrote it
// (from then on, for the rest of the run) leaves the file as it is and is
// reported to the user (see save_failure.h); a record file deleted since is
// written anew.
bool SaveRecordFile();

// 1 when no stored login or password equals `login`; else 0, after putting
// "This username already exists!" on the message line (gadget 14) and
// beeping.
int IsNewLogin(const char* login);
// Appends the entry, appends its login as the last row, saves.
void AddEntry(const char* login, const char* password);
// Overwrites the selected row's own entry and row, saves; nothing without a
// selection.  No row is selected afterwards.
void ReplaceSelectedEntry(const char* login, const char* password);
// Removes the selected row and its own entry, saves; nothing without a
// selection.  No row is selected afterwards.
void DeleteSelectedEntry();
// The password of row `row`'s own entry; nothing for -1 or a row the book
// does not hold.
std::optional<std::string> FindPassword(int32_t row);
