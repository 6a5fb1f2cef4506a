#include "app/ui/view/merge_view.h"

#include <string>
#include <string_view>

#include "app/book/locked_file.h"
#include "app/book/merged_save.h"
#include "toolkit/base/win.h"

namespace pb {

namespace {

constexpr const char* kTitle = "Password Book";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The book's file, and where the entries a conflict did not keep go.
std::string BookFileName() { return HasLockKey() ? "data\\Book.locked" : "data\\Dat.dat"; }

std::string ConflictQuestion(MergeConflict::Kind kind, std::string_view ourLogin,
                             std::string_view theirLogin) {
  const std::string leftOut = "\n\nThe entry not kept is written to a copy beside " +
                              BookFileName() + ", in the same format.";
  if (kind == MergeConflict::kPasswordsDiffer) {
    return "Another copy of Password Book has stored another password for " + Quoted(ourLogin) +
           " in " + BookFileName() +
           " than this one.\n\nKeep the password stored here?\n\nYes keeps this "
           "one's, No keeps the other copy's." +
           leftOut;
  }
  return "The entry " + Quoted(ourLogin) + " stored here and the entry " + Quoted(theirLogin) +
         " that another copy of Password Book stored in " + BookFileName() +
         " cannot both stay: the "
         "login of one is a text of the other, and equal texts would be mistaken for each "
         "other.\n\nKeep " +
         Quoted(ourLogin) + "?\n\nYes keeps it, No keeps " + Quoted(theirLogin) + "." + leftOut;
}

MergeSide AskWhichToKeep(MergeConflict::Kind kind, std::string_view ourLogin,
                         std::string_view theirLogin) {
  const std::string question = ConflictQuestion(kind, ourLogin, theirLogin);
  const int answer = MessageBoxA(GetActiveWindow(), question.c_str(), kTitle,
                                 MB_YESNO | MB_ICONQUESTION);
  return answer == IDNO ? MergeSide::kTheirs : MergeSide::kOurs;
}

std::string MergeNotice(bool forgotten, const SaveOutcome& outcome) {
  std::string text =
      "Another copy of Password Book had changed " + BookFileName() +
      " since this one last read or wrote it. Its changes and yours are merged, in the list and "
      "in the file.";
  if (forgotten) {
    text += "\n\nWhat Ctrl+Z could take back is forgotten: the rows it would put back have moved.";
  }
  for (const std::string& copy : outcome.mergeCopies) {
    text += "\n\nThe entries not kept are in\n\n" + copy +
            "\n\nin the program's folder, in the same format as " + BookFileName() + ".";
  }
  return text;
}

}  // namespace

void AskAboutMergeConflicts() { SetConflictChooser(AskWhichToKeep); }

void ReportMerge(bool forgotten, const SaveOutcome& outcome) {
  if (!forgotten && outcome.mergeCopies.empty()) return;
  const std::string text = MergeNotice(forgotten, outcome);
  MessageBoxA(GetActiveWindow(), text.c_str(), kTitle, MB_OK | MB_ICONINFORMATION);
}

}  // namespace pb
