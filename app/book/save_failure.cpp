#include "app/book/save_failure.h"

#include <utility>

namespace {

SaveFailureReporter g_reporter = nullptr;

void ShowMessageBox(const SaveFailure& failure) {
  MessageBoxA(failure.owner, failure.message.c_str(), "Password Book", MB_OK | MB_ICONWARNING);
}

// The window in use owns the message: the editor while it is open (it is
// then the active window and the main window is disabled), else the main
// window.
void Report(DWORD error, std::string message) {
  const SaveFailure failure{GetActiveWindow(), error, std::move(message)};
  (g_reporter != nullptr ? g_reporter : ShowMessageBox)(failure);
}

}  // namespace

std::string SystemErrorText(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = length == 0 ? std::string{} : std::string(text, length);
  LocalFree(text);
  while (!result.empty() &&
         (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) {
    result.pop_back();
  }
  // Some codes have no text in the system's tables; the number still helps.
  if (result.empty()) result = "Error " + std::to_string(error) + ".";
  return result;
}

void ReportSaveFailure(DWORD error) {
  Report(error, "Your change could not be written to data\\Dat.dat:\n\n" + SystemErrorText(error) +
                    "\n\nThe change is kept only until the program closes, unless a later change "
                    "can be saved.");
}

void ReportUnreadRecordFile(DWORD error) {
  Report(error,
         "Your change could not be written to data\\Dat.dat, because the file could not be read "
         "whole when the program started:\n\n" +
             SystemErrorText(error) +
             "\n\nSo that none of its entries are lost, the file is left as it is, and the change "
             "is kept only until the program closes. Close the program, make sure the file can be "
             "read, and start it again.");
}

void ReportChangedRecordFile() {
  Report(kRecordFileChangedError,
         "Your change could not be written to data\\Dat.dat, because another program has changed "
         "the file since Password Book last read or wrote it (a backup that was restored, or a "
         "sync tool, for example).\n\nSo that nothing the other program wrote is lost, the file "
         "is left as it is, and no change is written to it until the program is started again: "
         "your change is kept only until the program closes. Close the program and start it "
         "again; it then shows the entries the file holds now, and you can make your change "
         "again.");
}

void ReportUnreadRecordFileAtStart(DWORD error) {
  // Memory runs out only for a line far longer than any entry: the file is
  // damaged, or is not a record file at all.
  const char* remedy = error == ERROR_NOT_ENOUGH_MEMORY
                           ? "put a good copy of the file in its place (one of its lines is too "
                             "long to be held in memory, so the file is damaged or is not a "
                             "record file of this program)"
                           : "make sure the file can be read (close any program that holds it "
                             "open)";
  Report(error,
         "The entries in data\\Dat.dat could not be read whole when the program started:\n\n" +
             SystemErrorText(error) +
             "\n\nThe list may therefore lack some of them or all of them. They are still in the "
             "file, which the program leaves as it is so that none are lost: a change you make "
             "now is kept only until the program closes. Close the program, " +
             remedy + ", and start it again.");
}

void SetSaveFailureReporter(SaveFailureReporter reporter) { g_reporter = reporter; }
