#pragma once
// Telling the user that a change could not be written to the record file.

#include <string>

#include "toolkit/base/win.h"

struct SaveFailure {
  HWND owner;           // the window in use when the save failed (may be 0)
  DWORD error;          // the Win32 error code that stopped the save
  std::string message;  // the whole text shown to the user
};

using SaveFailureReporter = void (*)(const SaveFailure& failure);

// Reports a failed save with Win32 error `error`: a message box owned by the
// thread's active window, unless a reporter has been set.
void ReportSaveFailure(DWORD error);
// Reports, in the same way, a save refused because the record file could
// not be read whole at start-up (Win32 error `error`).
void ReportUnreadRecordFile(DWORD error);
// Makes `reporter` receive every later report instead of the message box
// (tests capture reports with it); null restores the message box.
void SetSaveFailureReporter(SaveFailureReporter reporter);
// The system's own description of `error`, without a trailing line end.
std::string SystemErrorText(DWORD error);
