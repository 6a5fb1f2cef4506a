#pragma once
// The save that meets another copy's changes: when the record file was
// changed by another copy of the program since this one last read or wrote
// it, the file as it is now (theirs) is read and merged with the book
// (ours) against what this one last read or wrote (the base), and the
// merge is written in its place (book_merge.h).  Below SaveRecordFile.

#include <functional>
#include <string_view>

#include "app/book/merge/book_merge.h"
#include "app/book/record_file.h"
#include "app/book/save_outcome.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/lists/list_core.h"

namespace pb {

// Asked once for each conflict of a merge: which of the two entries stays
// (the windows ask the user, showing the two logins and no password).
using ConflictChooser = std::function<MergeSide(MergeConflict::Kind kind,
                                                std::string_view ourLogin,
                                                std::string_view theirLogin)>;
// Makes `chooser` answer every later conflict; null (the default) keeps
// our side's entry.
void SetConflictChooser(ConflictChooser chooser);

// The entries of `book` (logins and passwords alternately) in order.
BookEntries EntriesOf(TkList* book);
// The same of texts in a row (a locked file's); a last text without its
// pair is left out.
BookEntries EntriesOf(const tk::SecretTexts& texts);

// Reads the record file, merges it with `book` against `base` and writes
// the merge with WriteBook, up to a few times while yet another change
// comes in between.  A record file that cannot be read whole or has lines
// a save never writes is not merged: the outcome is kChanged, as without a
// merge, and nothing changes.  The entries a conflict did not keep go to a
// new copy beside the file first (outcome.mergeCopies); should it not be
// written, nothing changes either (kFailed).  Otherwise `book` holds the
// merge, `base` the record file it was merged with, and the outcome is
// WriteBook's with `merged` set when the merge changed the book; a file
// that holds the merge already is not written again.
SaveOutcome SaveMerged(TkList*& book, RecordFileState& state, BookEntries& base);

// SaveMerged for the locked book: data\Book.locked as it is now, opened
// under the kept key, merged the same way, the copy of what a conflict did
// not keep sealed (data\Book.unsaved-*.locked) and the merge sealed over
// the file.  A file sealed under another key (another master password) is
// not merged: kChanged, with otherMasterPassword set.
SaveOutcome SaveLockedMerged(TkList*& book, BookEntries& base);

}  // namespace pb
