// The wipe of a copied password counts from the last copy: a second copy
// within the lifetime gets the whole lifetime again, not what was left of
// the first one's.
#include <gtest/gtest.h>

#include "app/ui/clipboard/password_clipboard.h"
#include "app/ui/view/failure_messages.h"
#include "toolkit/testing/clipboard_probe.h"
#include "toolkit/testing/pump.h"

namespace {

using tktest::ClipboardText;

constexpr UINT kLifetimeMs = 1000;

class PasswordWipeTimer : public testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr) << "CreateWindowExA failed, error " << GetLastError();
    // A copy that fails is this test's failure, not a message box.
    pb::SetCopyFailureReporter([](const pb::CopyFailure& failure) { ADD_FAILURE() << failure.message; });
    pb::SetPasswordLifetime(kLifetimeMs);
  }
  void TearDown() override {
    pb::SetCopyFailureReporter(nullptr);
    pb::SetPasswordLifetime(pb::kPasswordLifetimeMs);
    pb::WipeCopiedPassword();
    KillTimer(window_, pb::kPasswordTimer);
    DestroyWindow(window_);
  }
  HWND window_ = nullptr;
};

TEST_F(PasswordWipeTimer, ASecondCopyRestartsTheLifetime) {
  ASSERT_TRUE(pb::CopyPassword("first", window_));
  // The first copy's lifetime runs out while no message is taken, so its
  // timer is due the moment the thread next looks at its queue.
  Sleep(kLifetimeMs + 200);
  ASSERT_TRUE(pb::CopyPassword("second", window_));
  tktest::FlushMessages();
  EXPECT_EQ(ClipboardText(), "second")
      << "the second copy was wiped when the first one's lifetime ended";
  EXPECT_TRUE(tktest::PumpUntil([] { return tktest::ClipboardFormatCount() == 0; }))
      << "the second copy was never wiped";
}

}  // namespace
