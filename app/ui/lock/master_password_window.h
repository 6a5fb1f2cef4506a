#pragma once
// The small skinned master-password window, in the editor's card: one
// password field to unlock, two (the password, then again) to set or
// change it; an OK button, a close mark and a message line.  It runs a
// message loop of its own until the user is done, like a dialog box:
// Enter or OK hands the fields to the caller, who keeps the window open
// with a message on its line or closes it; Escape, the close mark and
// Alt+F4 close it.  The window that sets the password is owned by the main
// window and disables it while it is open; the unlock window stands in
// for the main window, which is hidden (and disabled) while it shows.

#include <functional>
#include <optional>
#include <string>

#include "toolkit/base/win.h"

namespace pb {

// What the message line says when a field holds a letter outside the code
// page: the master password is stored as the code page's bytes.
inline constexpr const char* kMasterPasswordNotStorable = "Master password: unusable letter!";

enum class MasterMode {
  kUnlock,  // the master password once
  kSet,     // the new master password twice
};

// How the window comes up.
enum class MasterShow {
  // In front, with the caret in its first field: the user asked for it.
  kInFront,
  // Without taking the front or the keyboard from another program (the
  // program locked by itself): in place of a visible main window, not yet
  // activated; not at all while the main window is minimised.  The window
  // comes forward, the caret in its field, when the user next brings the
  // program to the front (CallMasterPasswordForward).
  kQuietly,
};

// What the fields held when OK was pressed.  The caller wipes them
// (toolkit/base/secret_wipe.h) as soon as it is done with them.
struct MasterFields {
  std::string password;
  std::string again;  // empty in kUnlock mode
};

// Decides on the fields of one press of OK: nothing to close the window
// with success, or the message to put on the message line (the fields are
// emptied and the window stays open).  A field with a letter outside the
// code page is refused before it is asked (kMasterPasswordNotStorable).
using MasterAnswer = std::function<std::optional<std::string>(const MasterFields& fields)>;

// Shows the window (topmost, centred) as `show` says and runs its loop;
// true when `answer` accepted a press of OK, false when the user closed it
// or it was cancelled.  The fields are wiped, the main window enabled
// again and the window destroyed before it returns.
bool AskMasterPassword(MasterMode mode, const MasterAnswer& answer,
                       MasterShow show = MasterShow::kInFront);

// The user brought the program to the front: the window, if one is open,
// comes forward (shown, activated, the caret in its field), the unlock
// window hiding the main window.  Posted to the window's loop; nothing
// when none is open.
void CallMasterPasswordForward();
// Cancels an open window that sets the master password, as its close
// mark would, once its loop next looks; true when there was one.  The
// unlock window is never cancelled.
bool CancelSettingMasterPassword();

// Puts `text` on the window's message line while it is open (the answer
// to a press may take long and say so); nothing otherwise.
void SayOnMasterPasswordWindow(const char* text);

}  // namespace pb
