#pragma once
// The fixture of the end-to-end tests: one fresh folder and one run of
// PasswordBook.exe per test, and the steps a user takes, each waiting for
// what the user would see.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/clipboard/password_clipboard.h"
#include "app/ui/e2e/book_process.h"
#include "toolkit/base/win.h"

namespace tktest {

// Waits, without opening the clipboard, until it has changed since `since`
// and holds text (and, for a password, its last privacy mark); then reads
// it.  Nothing when no such change comes in time.
std::optional<std::string> CopiedText(unsigned long since, bool password);

// The time a copied password may stay on the clipboard, measured from the
// moment the copy shows there: the program's lifetime, less the moment the
// copy took to show, and no more than the few seconds a loaded machine adds
// (a wipe forgotten until a later timer or message is well past it).
inline constexpr std::chrono::milliseconds kWipedNoSoonerThan{pb::kPasswordLifetimeMs - 1000};
inline constexpr std::chrono::milliseconds kWipedNoLaterThan{pb::kPasswordLifetimeMs + 3000};
// How long a test waits for the wipe: beyond the latest wipe it accepts, so
// that a late wipe is measured and reported as late, not as none at all.
inline constexpr std::chrono::milliseconds kWipeDeadline = kWipedNoLaterThan + std::chrono::seconds(5);

// Waits, pumping, for the clipboard to be emptied after a password copy
// that showed there at `copied`, and checks that the wipe came no sooner
// than kWipedNoSoonerThan and no later than kWipedNoLaterThan after it.
void ExpectWipedAfterItsLifetime(std::chrono::steady_clock::time_point copied);

// A message box's text as the program composed it: the lines it was
// broken into to fit the box joined again (at a space, or after a
// backslash); its paragraphs stay.
std::string Unwrapped(std::string text);

class ProgramTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // A folder with the pictures (and a record file holding `texts` unless
  // `recordFile` is false), then the program started there and its main
  // window visible.
  void StartBook(const std::vector<std::string>& texts, bool recordFile = true);
  // Starts the program in the prepared folder without waiting for a window.
  void StartProcess();
  // Waits for the main window of the process StartProcess started (after
  // whatever the program asked first) and makes it Main().
  void WaitMain();
  // Starts a copy of the program placed in the prepared folder, so that
  // no data folder beside the build's own executable can stand in.
  void StartCopiedProcess();
  // Starts `program` in `workingDirectory` and waits for its main window.
  void StartBookFrom(const std::string& program, const std::string& workingDirectory);

  // The test's folder, made fresh on first use.
  TestFolder& Folder();
  BookProcess& Book() { return *book_; }
  HWND Main() const { return main_; }
  HWND Gadget(HWND window, int number) const { return GetDlgItem(window, number); }

  // Screen points: a gadget's centre, a point of a window in window pixels.
  POINT CentreOf(HWND window) const;
  POINT At(HWND window, int x, int y) const;
  POINT RowPoint(int row) const;
  RECT RectOf(HWND window) const;

  // The login list as shown: every row's text, the selected row.
  std::vector<std::string> Rows() const;
  int SelectedRow() const;
  std::string TextOf(HWND window) const;
  // A control's text as the control holds it, in UTF-16.
  std::wstring WideTextOf(HWND window) const;
  // The text of a message box (Unwrapped) and a click on its OK button.
  std::string MessageTextOf(HWND box) const;
  // Checks that a message box shows its text in the lines the program
  // broke it into, breaking none of them itself, and that no line starts
  // with a backslash (a path is never broken before one).
  void ExpectShownInItsOwnLines(HWND box) const;
  void PressOk(HWND box);
  // Clicks the button `id` (IDYES, IDNO, IDCANCEL, IDOK) of the message box
  // and waits until the box has gone.
  void PressBoxButton(HWND box, int id);
  // Waits for a message box of the program, clicks its button `id` and
  // gives its text; a failure of the test when none comes.
  std::string AnswerMessageBox(int id);
  // The Delete key (the list focused), then the answer to its question by
  // the key `answer` ('Y', 'N', VK_ESCAPE, VK_RETURN); the question's text
  // ("" and a failure of the test when none came).
  std::string DeleteByKey(WORD answer = 'Y');

  // Clicks a field unless it has the focus already; waits for the focus.
  void Focus(HWND field);
  // Focuses a field, types at its end, waits for the text.
  void TypeInto(HWND field, const std::string& text);
  // Empties a field with the End and Backspace keys.
  void ClearField(HWND field);
  // Presses the add or edit button and waits for the editor.
  HWND OpenEditorWith(int button);
  // Fills both fields and presses the confirm button; waits until both
  // fields are empty again.
  void Commit(const std::string& login, const std::string& password);
  // Empties both fields of the open editor, types the texts and presses
  // the confirm button, waiting for nothing after the press.
  void FillAndConfirm(const std::string& login, const std::string& password);
  // A left click on row `row`, waiting until it is the selected one.
  void SelectRow(int row);
  // A keystroke into the focused field whose text then shows it: every
  // input given before it has been handled by then.
  void Settle(HWND focusedField);
  // Drags the window by the point `from` (screen) by (dx, dy), waiting for
  // the move loop to start and checking that the window follows the
  // pointer pixel for pixel (the first pixel or two may be lost while the
  // move loop starts, see the nudge in the .cpp).
  void DragBy(HWND window, POINT from, int dx, int dy);
  // The rest of a drag whose press at `from` has already started moving
  // the window: moves the pointer by (dx, dy) and releases.
  void FollowPointer(HWND window, POINT from, int dx, int dy);

 private:
  std::unique_ptr<TestFolder> folder_;
  std::unique_ptr<BookProcess> book_;
  HWND main_ = nullptr;
};

}  // namespace tktest
