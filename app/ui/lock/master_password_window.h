#pragma once
// The small skinned master-password window, in the editor's card: one
// password field to unlock, two (the password, then again) to set or
// change it; an OK button, a close mark and a message line.  It runs a
// message loop of its own until the user is done, like a dialog box:
// Enter or OK hands the fields to the caller, who keeps the window open
// with a message on its line or closes it; Escape, the close mark and
// Alt+F4 close it.

#include <functional>
#include <optional>
#include <string>

#include "toolkit/base/win.h"

namespace pb {

enum class MasterMode {
  kUnlock,  // the master password once
  kSet,     // the new master password twice
};

// What the fields held when OK was pressed.  The caller wipes them
// (toolkit/base/secret_wipe.h) as soon as it is done with them.
struct MasterFields {
  std::string password;
  std::string again;  // empty in kUnlock mode
};

// Decides on the fields of one press of OK: nothing to close the window
// with success, or the message to put on the message line (the fields are
// emptied and the window stays open).
using MasterAnswer = std::function<std::optional<std::string>(const MasterFields& fields)>;

// Shows the window (topmost, centred, the first field focused) and runs
// its loop; true when `answer` accepted a press of OK, false when the user
// closed it.  The fields are wiped and the window destroyed before it
// returns.
bool AskMasterPassword(MasterMode mode, const MasterAnswer& answer);

// The window while AskMasterPassword runs; 0 otherwise.
HWND MasterPasswordWindow();

// Puts `text` on the window's message line while it is open (the answer
// to a press may take long and say so); nothing otherwise.
void SayOnMasterPasswordWindow(const char* text);

}  // namespace pb
