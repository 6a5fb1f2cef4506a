// The login list keeps its height at the display scale of its session
// whatever happens to its rows: longer logins that bring its horizontal
// scroll bar, a delete and its undo, locks that empty and refill it, a
// minimise and a restore.  Measured from outside, as a user sees it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMaster = "Hq4-list-master";

// Forty entries of short logins, more than the list shows at once.
std::vector<std::string> FortyEntries() {
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) {
    texts.push_back("user" + std::to_string(i));
    texts.push_back("secret" + std::to_string(i));
  }
  return texts;
}

class ListHeight : public ProgramTest {
 protected:
  HWND List() const { return Gadget(Main(), pb::kLoginList); }
  HWND Search() const { return Gadget(Main(), pb::kSearchField); }
  long Height() const {
    const RECT rect = RectOf(List());
    return rect.bottom - rect.top;
  }
  // Whether the list scrolls sideways: its rows are wider than it.  (Wine
  // answers GetScrollBarInfo only inside the list's own process.)
  bool ScrollsSideways() const {
    RECT client{};
    GetClientRect(List(), &client);
    return SendMessageA(List(), LB_GETHORIZONTALEXTENT, 0, 0) > client.right;
  }
  void WaitSideways() {
    ASSERT_TRUE(PumpUntil([&] { return ScrollsSideways(); }))
        << "the list's extent did not follow its longest login";
  }

  void Add(const std::string& login) {
    const HWND editor = OpenEditorWith(pb::kAddButton);
    ASSERT_NE(editor, nullptr);
    Commit(login, "pw");
    LeftClick(CentreOf(Gadget(editor, pb::kCloseMark)));
    ASSERT_TRUE(PumpUntil([&] { return IsWindow(editor) == FALSE; })) << "the editor stayed";
  }

  // The master-password window, with its second field when `twice`.
  HWND WaitMasterWindow(bool twice) {
    HWND found = nullptr;
    PumpUntil([&] {
      for (const HWND window : Book().VisibleWindows()) {
        const HWND again = GetDlgItem(window, pb::kMasterAgainField);
        const bool two = again != nullptr && IsWindowVisible(again) != FALSE;
        if (GetDlgItem(window, pb::kMasterField) != nullptr && two == twice) found = window;
      }
      return found != nullptr;
    }, 10s);
    return found;
  }
  void TypeMaster(HWND window, int number) {
    const HWND field = GetDlgItem(window, number);
    // The window focuses its first field itself, as it comes up; Tab leads
    // on to the second.
    if (number == pb::kMasterAgainField) {
      const HWND first = GetDlgItem(window, pb::kMasterField);
      ASSERT_TRUE(PumpUntil([&] {
        const HWND focus = Book().ThreadState().hwndFocus;
        return focus == first || focus == field;
      })) << "neither master field has the focus";
      if (Book().ThreadState().hwndFocus == first) PressKey(VK_TAB);
    }
    ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == field; }))
        << "master field " << number << " did not take the focus";
    TypeText(kMaster);
    ASSERT_TRUE(PumpUntil([&] {
      return SendMessageA(field, WM_GETTEXTLENGTH, 0, 0) ==
             static_cast<LRESULT>(std::char_traits<char>::length(kMaster));
    })) << "typed into master field " << number;
  }
  void PressCtrlL() {
    Focus(Search());
    PressChord(VK_CONTROL, 'L');
  }
  void TurnLockOn() {
    PressCtrlL();
    const HWND window = WaitMasterWindow(true);
    ASSERT_NE(window, nullptr) << "Ctrl+L did not ask for a master password";
    TypeMaster(window, pb::kMasterField);
    TypeMaster(window, pb::kMasterAgainField);
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return IsWindow(window) == FALSE; }, 20s))
        << "the master password was not set";
  }
  // Ctrl+L, then the master password; waits until the rows are back.
  void LockAndUnlock(std::size_t rows) {
    PressCtrlL();
    const HWND window = WaitMasterWindow(false);
    ASSERT_NE(window, nullptr) << "Ctrl+L did not lock";
    ASSERT_TRUE(Rows().empty()) << "the list kept its rows while locked";
    TypeMaster(window, pb::kMasterField);
    PressKey(VK_RETURN);
    WaitMain();
    ASSERT_TRUE(PumpUntil([&] { return Rows().size() == rows; }, 20s)) << "the rows came not back";
  }
};

struct Step {
  std::string name;
  std::function<void()> act;
};

TEST_F(ListHeight, StaysWhateverItsRowsLocksAndMinimising) {
  StartBook(FortyEntries());
  Settle(Search());
  ClearField(Search());
  const long height = Height();
  const std::string longer(51, 'w');
  const std::string longest(60, 'w');
  const std::vector<Step> steps{
      {"a 51-character login added", [&] { Add(longer); }},
      {"a 60-character login added", [&] { Add(longest); }},
      {"the longest deleted",
       [&] {
         // Found by the search, which selects its row, and Enter to the list.
         ClearField(Search());
         TypeInto(Search(), longest);
         PressKey(VK_RETURN);
         ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == List(); }));
         ASSERT_EQ(SelectedRow(), 41);
         LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
         ASSERT_TRUE(PumpUntil([&] { return Rows().size() == 41; })) << "not deleted";
       }},
      {"its delete undone",
       [&] {
         Focus(List());
         PressChord(VK_CONTROL, 'Z');
         ASSERT_TRUE(PumpUntil([&] { return Rows().size() == 42; })) << "not undone";
       }},
      {"the lock turned on", [&] { TurnLockOn(); }},
      {"a first lock and unlock", [&] { LockAndUnlock(42); }},
      {"a second lock and unlock", [&] { LockAndUnlock(42); }},
      {"a third lock and unlock", [&] { LockAndUnlock(42); }},
      {"minimised and restored",
       [&] {
         LeftClick(CentreOf(Gadget(Main(), pb::kMinimiseButton)));
         ASSERT_TRUE(PumpUntil([&] { return IsIconic(Main()) != FALSE; })) << "not minimised";
         ShowWindow(Main(), SW_RESTORE);
         ASSERT_TRUE(PumpUntil([&] { return IsIconic(Main()) == FALSE; })) << "not restored";
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    if (HasFatalFailure()) return;
    // Whatever the step made the program post to its list has been handled
    // once a keystroke typed after it shows.
    WaitSideways();
    Focus(Search());
    ClearField(Search());
    Settle(Search());
    EXPECT_EQ(Height(), height) << "after " << step.name;
  }
}

}  // namespace
}  // namespace tktest
