#include "app/ui/copy_failure.h"

namespace pb {

namespace {

CopyFailureReporter g_reporter = nullptr;

void ShowMessageBox(const CopyFailure& failure) {
  MessageBoxA(failure.owner, failure.message.c_str(), "Password Book", MB_OK | MB_ICONWARNING);
}

}  // namespace

std::string CopyFailureText(CopiedItem item, CopyProblem problem) {
  const std::string what = item == CopiedItem::kLogin ? "login" : "password";
  const std::string cause = problem == CopyProblem::kClipboardBusy
                                ? "another program is using the clipboard"
                                : "the clipboard did not take it (the system may be short of memory)";
  return "The " + what + " could not be copied: " + cause + ".\n\nTry again in a moment.";
}

void ReportCopyFailure(CopiedItem item, CopyProblem problem) {
  // The window in use owns the message, so that it shows in front of it.
  const CopyFailure failure{GetActiveWindow(), CopyFailureText(item, problem)};
  (g_reporter != nullptr ? g_reporter : ShowMessageBox)(failure);
}

void SetCopyFailureReporter(CopyFailureReporter reporter) { g_reporter = reporter; }

}  // namespace pb
