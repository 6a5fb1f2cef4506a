// A failed save is shown in a real message box owned by the window in use.
// A thread timer, which the message box's own modal loop runs, reads the
// box and dismisses it, so the test never waits for a person.

#include <gtest/gtest.h>

#include <string>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"
#include "app/ui/start/message_lines.h"
#include "app/ui/view/failure_messages.h"
#include "toolkit/windows/top_window.h"

namespace tktest {
namespace {

// What the timer saw of the message box.
struct SeenBox {
  bool found = false;
  HWND owner = nullptr;
  std::string caption;
  std::string text;
};

SeenBox g_seen;
UINT_PTR g_timer = 0;

BOOL CALLBACK ReadAndDismiss(HWND window, LPARAM) {
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) != "#32770") return TRUE;
  char text[1024] = {};
  g_seen.found = true;
  g_seen.owner = GetWindow(window, GW_OWNER);
  GetWindowTextA(window, text, sizeof text);
  g_seen.caption = text;
  // The message box shows its message in the static control 0xFFFF.
  GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
  g_seen.text = text;
  PostMessageA(window, WM_COMMAND, IDOK, 0);
  return FALSE;
}

void CALLBACK LookForTheBox(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), &ReadAndDismiss, 0);
  if (g_seen.found) KillTimer(nullptr, g_timer);
}

class SaveReportTest : public tktest::RecordBookTest {
 protected:
  void SetUp() override {
    RecordBookTest::SetUp();
    // The message box is the one real report; the fixture's capture would
    // take its place.
    pb::SetSaveFailureReporter(nullptr);
    g_seen = {};
  }
};

TEST_F(SaveReportTest, MessageBoxIsOwnedByTheActiveWindow) {
  const HWND editor = OpenWindow("editor", 100, 100, 300, 200, WS_POPUP | WS_VISIBLE, 0);
  ASSERT_NE(editor, nullptr);
  SetActiveWindow(editor);
  ASSERT_EQ(GetActiveWindow(), editor) << "the stand-in editor could not be made active";
  std::filesystem::remove_all(RecordPath().parent_path());

  g_timer = SetTimer(nullptr, 0, 20, &LookForTheBox);
  ASSERT_NE(g_timer, 0u);
  const pb::SaveOutcome outcome = tktest::Told(pb::SaveRecordFile());
  EXPECT_FALSE(outcome);
  KillTimer(nullptr, g_timer);
  Close_Window(editor);

  ASSERT_TRUE(g_seen.found) << "no message box was shown";
  EXPECT_EQ(g_seen.owner, editor) << "the message box must belong to the window in use";
  EXPECT_EQ(g_seen.caption, "Password Book");
  // The save's text, in the lines that the box shows as they are.
  EXPECT_EQ(g_seen.text, pb::MessageBoxLines(pb::SaveFailureText(outcome)));
  std::string spaced = g_seen.text;
  for (char& c : spaced) {
    if (c == '\n') c = ' ';
  }
  EXPECT_NE(spaced.find("data\\Dat.dat"), std::string::npos) << g_seen.text;
  EXPECT_NE(spaced.find(SystemErrorText(ERROR_PATH_NOT_FOUND)), std::string::npos)
      << g_seen.text;
  EXPECT_NE(spaced.find("when the program ends it tries once more"), std::string::npos)
      << g_seen.text;
}

}  // namespace
}  // namespace tktest
