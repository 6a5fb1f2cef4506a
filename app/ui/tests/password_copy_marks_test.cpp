// A password copy seen from the clipboard with the names other programs
// look for, written out here: a misspelt mark is a mark no clipboard
// history, cloud clipboard or monitor knows, and keeps nothing out.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/ui/clipboard/password_clipboard.h"
#include "app/ui/view/failure_messages.h"
#include "toolkit/testing/clipboard_probe.h"

namespace {

using tktest::ClipboardFormatValue;
using tktest::ClipboardText;

// The registered formats Windows and clipboard tools read, and the DWORD
// each must hold for the copy to be left alone.
struct Mark {
  const char* name;
  unsigned long value;
};

constexpr Mark kMarks[] = {
    {"Clipboard Viewer Ignore", 0},
    {"ExcludeClipboardContentFromMonitorProcessing", 0},
    {"CanIncludeInClipboardHistory", 0},
    {"CanUploadToCloudClipboard", 0},
};

class PasswordCopyMarks : public testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr) << "CreateWindowExA failed, error " << GetLastError();
    // A copy that fails is this test's failure, not a message box.
    pb::SetCopyFailureReporter([](const pb::CopyFailure& failure) { ADD_FAILURE() << failure.message; });
  }
  void TearDown() override {
    pb::SetCopyFailureReporter(nullptr);
    pb::WipeCopiedPassword();
    KillTimer(window_, pb::kPasswordTimer);
    DestroyWindow(window_);
  }
  HWND window_ = nullptr;
};

TEST_F(PasswordCopyMarks, APasswordCarriesEachMarkByTheNameOthersReadIt) {
  ASSERT_TRUE(pb::CopyPassword("s3cret", window_));
  ASSERT_EQ(ClipboardText(), "s3cret");
  for (const Mark& mark : kMarks) {
    EXPECT_EQ(ClipboardFormatValue(mark.name), std::optional<unsigned long>(mark.value))
        << "no mark \"" << mark.name << "\" holding " << mark.value;
  }
}

TEST_F(PasswordCopyMarks, ALoginCarriesNone) {
  ASSERT_TRUE(pb::CopyLogin("alice", window_));
  ASSERT_EQ(ClipboardText(), "alice");
  for (const Mark& mark : kMarks) {
    EXPECT_EQ(ClipboardFormatValue(mark.name), std::nullopt) << "a login copy marked \"" << mark.name << "\"";
  }
}

}  // namespace
