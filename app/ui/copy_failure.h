#pragma once
// Telling the user that a login or a password could not be put on the
// clipboard.  The message never holds the copied text itself.

#include <string>

#include "toolkit/base/win.h"

namespace pb {

// What the user asked to copy.
enum class CopiedItem { kLogin, kPassword };

// Why the copy failed.
enum class CopyProblem {
  kClipboardBusy,     // another program held the clipboard open throughout
  kClipboardRefused,  // the clipboard was open but did not take the text
};

struct CopyFailure {
  HWND owner;           // the window in use when the copy failed (may be 0)
  std::string message;  // the whole text shown to the user
};

using CopyFailureReporter = void (*)(const CopyFailure& failure);

// The text that tells the user why copying `item` failed.
std::string CopyFailureText(CopiedItem item, CopyProblem problem);
// Reports a failed copy: a message box titled "Password Book" owned by the
// thread's active window, unless a reporter has been set.
void ReportCopyFailure(CopiedItem item, CopyProblem problem);
// Makes `reporter` receive every later report instead of the message box
// (tests capture reports with it); null restores the message box.
void SetCopyFailureReporter(CopyFailureReporter reporter);

}  // namespace pb
