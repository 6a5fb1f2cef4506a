#pragma once
// The master password on screen: unlocking the locked book at start,
// turning the lock on and locking the book (Ctrl+L), changing or removing
// the master password (Ctrl+Shift+L).

#include <cstddef>

namespace pb {

// The texts the lock shows.
inline constexpr const char* kWrongMasterPassword = "Wrong master password.";
inline constexpr const char* kMasterPasswordsDiffer = "The two passwords differ.";
inline constexpr const char* kMasterPasswordMissing = "Type the password twice.";
inline constexpr const char* kMasterPasswordTooShort = "Type a longer password twice.";

// A new master password shorter than this (in characters) is warned of.
// Eight is the usual floor for a password a person chooses: a shorter one
// falls to trying every password of its length even at the key
// derivation's cost per try.
inline constexpr std::size_t kShortMasterPassword = 8;

// At start-up, in place of LoadRecordFile: with data\Book.locked there,
// asks for the master password until it is right (the user ending the
// program instead, with status 0), and fills the book from it; a damaged
// file is reported and ends the program with status 1; a data\Dat.dat
// beside it is named and left as it is.  Without a locked file it loads
// data\Dat.dat as ever.
void LoadBookAtStart();

// Ctrl+L: without a master password, asks for one and locks the book with
// it (data\Dat.dat then goes); with one, locks the book now.
void LockKeyPressed();
// Locks the book now: the entries leave memory, the login list empties, a
// copied password leaves the clipboard, and the unlock window shows until
// the right password (or the program ends with status 0).  With another
// program in front, the unlock window takes neither the front nor the
// keyboard until the user comes back.  Nothing without a master password.
void LockBook();
// Ctrl+Shift+L with a master password: a new one twice changes it; both
// fields empty remove it after a question, the book then going to
// data\Dat.dat (when that file cannot be written the book stays locked
// as it was, and the user is told).  A new password shorter than
// kShortMasterPassword is taken only after a warning.  Nothing without a
// master password.
void ChangeMasterPassword();

}  // namespace pb
