// A window that remembers its focus gives it back to the same control
// after it was minimised and restored, whoever minimised it: minimising
// takes the focus away before the window is deactivated.
#include "app/ui/controls/focus_memory.h"

#include <gtest/gtest.h>

#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/top_window.h"

namespace {

// RememberFocus is handed the first field while the test focuses the second, so a focus that
// merely lands on the first field fails.
constexpr int32_t kFirstField = 901;
constexpr int32_t kSecondField = 902;

// ShowWindow minimises directly and sends no WM_SYSCOMMAND, while the system command is what the
// minimise button sends. Code that watched only for the command would miss the first way.
enum class Minimise { kShowWindow, kSystemCommand };

class FocusMemory : public testing::TestWithParam<Minimise> {
 protected:
  void SetUp() override {
    window_ = OpenWindow("focus memory test", 100, 100, 300, 200, WS_POPUP | WS_VISIBLE, 0);
    ASSERT_NE(window_, nullptr) << "OpenWindow failed, error " << GetLastError();
    first_ = StringGadget(kFirstField, 10, 10, 200, 20, "", 0, 0);
    second_ = StringGadget(kSecondField, 10, 40, 200, 20, "", 0, 0);
    ASSERT_NE(second_, nullptr);
    pb::RememberFocus(window_, kFirstField);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    // Windows may refuse a request for the foreground, so the result is checked before any test
    // relies on the focus.
    ASSERT_EQ(GetActiveWindow(), window_) << "the test window could not be activated";
  }
  void TearDown() override { Close_Window(window_); }

  HWND window_ = nullptr;
  HWND first_ = nullptr;
  HWND second_ = nullptr;
};

TEST_P(FocusMemory, ComesBackToTheControlAfterAMinimise) {
  SetFocus(second_);
  ASSERT_EQ(GetFocus(), second_);
  if (GetParam() == Minimise::kShowWindow) {
    ShowWindow(window_, SW_MINIMIZE);
  } else {
    // SendMessageA returns only after the window has handled the command, so IsIconic can be asked
    // straight away.
    SendMessageA(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  }
  ASSERT_NE(IsIconic(window_), FALSE) << "the window was not minimised";
  // Restored first, then activated: the focus is expected back without the test calling SetFocus
  // again.
  ShowWindow(window_, SW_RESTORE);
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
  EXPECT_EQ(GetFocus(), second_) << "the focus went to " << GetFocus() << ", not back to "
                                 << second_;
}

INSTANTIATE_TEST_SUITE_P(Ways, FocusMemory,
                         testing::Values(Minimise::kShowWindow, Minimise::kSystemCommand),
                         [](const testing::TestParamInfo<Minimise>& param) {
                           return param.param == Minimise::kShowWindow ? "ShowWindow"
                                                                       : "SystemCommand";
                         });

}  // namespace
