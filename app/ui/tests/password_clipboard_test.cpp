// The password copy on the real clipboard of the test's own process: the
// text, its four privacy marks, the wipe that spares later copies and that
// runs from any message loop, and the copies that fail.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ui/clipboard/password_clipboard.h"
#include "app/ui/clipboard/password_field_copy.h"
#include "app/ui/clipboard/privacy_formats.h"
#include "app/ui/view/failure_messages.h"
#include "toolkit/testing/clipboard_probe.h"
#include "toolkit/testing/pump.h"
#include "toolkit/windows/clipboard.h"

namespace {

using tktest::ClipboardFormatCount;
using tktest::ClipboardFormatValue;
using tktest::ClipboardHeldElsewhere;
using tktest::ClipboardText;

HWND MakeWindow() {
  return CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

std::vector<pb::CopyFailure>& Reports() {
  static std::vector<pb::CopyFailure> reports;
  return reports;
}

void CaptureReport(const pb::CopyFailure& failure) { Reports().push_back(failure); }

// Short enough to keep the tests quick, long enough that a copy's own
// retries (about 200 ms) are over before it ends.
constexpr UINT kShortLifetimeMs = 300;

class PasswordClipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = MakeWindow();
    ASSERT_NE(window_, nullptr) << "CreateWindowExA failed, error " << GetLastError();
    Reports().clear();
    pb::SetCopyFailureReporter(&CaptureReport);
  }
  void TearDown() override {
    pb::SetCopyFailureReporter(nullptr);
    pb::SetPasswordLifetime(pb::kPasswordLifetimeMs);
    KillTimer(window_, pb::kPasswordTimer);
    DestroyWindow(window_);
  }
  HWND window_ = nullptr;
};

TEST_F(PasswordClipboard, PasswordCarriesTheFourMarks) {
  pb::CopyPassword("s3cret", window_);
  EXPECT_EQ(ClipboardText(), "s3cret");
  for (const char* name : pb::kPrivacyFormats) {
    EXPECT_EQ(ClipboardFormatValue(name), 0u) << "format \"" << name << "\"";
  }
}

// Counts the clipboard's change notifications, as a clipboard history or
// monitor sees them.
class UpdateCounter {
 public:
  UpdateCounter() {
    WNDCLASSA type{};
    type.lpfnWndProc = &UpdateCounter::Procedure;
    type.hInstance = GetModuleHandleA(nullptr);
    type.lpszClassName = "PasswordClipboardUpdateCounter";
    RegisterClassA(&type);
    window_ = CreateWindowExA(0, type.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              type.hInstance, nullptr);
    listening_ = window_ != nullptr && AddClipboardFormatListener(window_) != FALSE;
    Count() = 0;
  }
  ~UpdateCounter() {
    if (listening_) RemoveClipboardFormatListener(window_);
    if (window_ != nullptr) DestroyWindow(window_);
  }
  UpdateCounter(const UpdateCounter&) = delete;
  UpdateCounter& operator=(const UpdateCounter&) = delete;

  bool listening() const { return listening_; }
  static int& Count() {
    static int count = 0;
    return count;
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLIPBOARDUPDATE) ++Count();
    return DefWindowProcA(window, message, wParam, lParam);
  }
  HWND window_ = nullptr;
  bool listening_ = false;
};

TEST_F(PasswordClipboard, PasswordAndItsMarksArriveAsOneChange) {
  const UpdateCounter counter;
  ASSERT_TRUE(counter.listening()) << "no clipboard listener, error " << GetLastError();
  pb::CopyPassword("s3cret", window_);
  // A last copy of its own marks the end: every notification before it
  // belongs to the password.
  SETCLIPBOARDTEXT("end");
  ASSERT_TRUE(tktest::PumpUntil([] { return UpdateCounter::Count() >= 2; }))
      << "the clipboard sent " << UpdateCounter::Count() << " change notifications";
  tktest::FlushMessages();
  EXPECT_EQ(UpdateCounter::Count(), 2)
      << "the password showed up on the clipboard before its privacy marks did";
}

TEST_F(PasswordClipboard, LoginIsAPlainCopy) {
  pb::CopyLogin("alice", window_);
  EXPECT_EQ(ClipboardText(), "alice");
  EXPECT_EQ(ClipboardFormatValue(pb::kPrivacyFormats[2]), std::nullopt);
}

// Opened for no window, EmptyClipboard leaves the clipboard without an
// owner and Windows refuses the text that follows; every copy and the wipe
// open it for the program's window, which then owns it.
TEST_F(PasswordClipboard, EveryCopyAndTheWipeOwnTheClipboardByTheWindow) {
  ASSERT_TRUE(pb::CopyLogin("alice", window_));
  EXPECT_EQ(GetClipboardOwner(), window_) << "after a login copy";
  ASSERT_TRUE(pb::CopyPassword("s3cret", window_));
  EXPECT_EQ(GetClipboardOwner(), window_) << "after a password copy";
  ASSERT_TRUE(pb::WipeCopiedPassword());
  EXPECT_EQ(ClipboardFormatCount(), 0);
  EXPECT_EQ(GetClipboardOwner(), window_) << "after the wipe";
}

// WM_COPY and WM_CUT reach a guarded field from Ctrl+C, Ctrl+X and the
// edit control's context menu alike.
TEST_F(PasswordClipboard, GuardedFieldCopiesAndCutsItsSelectionAsAPassword) {
  const HWND field = CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 100, 20,
                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(field, nullptr) << "CreateWindowExA failed, error " << GetLastError();
  pb::GuardPasswordCopies(field, window_);
  EXPECT_NE(IsWindowUnicode(field), FALSE) << "the exact reading of the field needs UTF-16";
  SetWindowTextA(field, "open sesame");
  SETCLIPBOARDTEXT("before");
  SendMessageA(field, EM_SETSEL, 3, 3);
  SendMessageA(field, WM_COPY, 0, 0);
  EXPECT_EQ(ClipboardText(), "before") << "an empty selection copied something";
  SendMessageA(field, EM_SETSEL, 5, 11);
  SendMessageA(field, WM_COPY, 0, 0);
  EXPECT_EQ(ClipboardText(), "sesame");
  EXPECT_EQ(ClipboardFormatValue(pb::kPrivacyFormats[0]), 0u) << "the copy has no privacy marks";
  SendMessageA(field, EM_SETSEL, 0, 4);
  SendMessageA(field, WM_CUT, 0, 0);
  EXPECT_EQ(ClipboardText(), "open");
  EXPECT_EQ(ClipboardFormatValue(pb::kPrivacyFormats[3]), 0u) << "the cut has no privacy marks";
  char left[32] = {};
  GetWindowTextA(field, left, sizeof left);
  EXPECT_STREQ(left, " sesame");
  EXPECT_TRUE(pb::WipeCopiedPassword());
  EXPECT_EQ(ClipboardFormatCount(), 0) << "the cut password is not due for its wipe";
  DestroyWindow(field);
}

TEST_F(PasswordClipboard, LifetimeEndEmptiesTheClipboardStillHoldingThePassword) {
  pb::SetPasswordLifetime(kShortLifetimeMs);
  ASSERT_TRUE(pb::CopyPassword("s3cret", window_));
  EXPECT_TRUE(tktest::PumpUntil([] { return ClipboardFormatCount() == 0; }))
      << "the clipboard still holds " << ClipboardFormatCount() << " formats";
}

TEST_F(PasswordClipboard, WipeIsRetriedWhileTheClipboardIsHeldAtItsTime) {
  pb::SetPasswordLifetime(kShortLifetimeMs);
  ASSERT_TRUE(pb::CopyPassword("s3cret", window_));
  {
    const ClipboardHeldElsewhere held;
    ASSERT_TRUE(held.held()) << "OpenClipboard failed, error " << GetLastError();
    // Past the lifetime: the wipe has found the clipboard held.
    tktest::PumpUntil([] { return false; }, std::chrono::milliseconds(2 * kShortLifetimeMs));
    ASSERT_GT(ClipboardFormatCount(), 0) << "wiped while the clipboard was held elsewhere";
  }
  EXPECT_TRUE(tktest::PumpUntil([] { return ClipboardFormatCount() == 0; }))
      << "the wipe was not tried again once the clipboard was free";
}

// A timer procedure of the test's own, run by the message box's loop: it
// notes whether the password has gone and then closes the box (at the
// latest after a deadline).
struct BoxWatch {
  ULONGLONG deadline = 0;
  bool wiped = false;
};

BoxWatch& Watch() {
  static BoxWatch watch;
  return watch;
}

BOOL CALLBACK CloseDialog(HWND window, LPARAM) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == "#32770") PostMessageA(window, WM_COMMAND, IDOK, 0);
  return TRUE;
}

void CALLBACK WatchBox(HWND, UINT, UINT_PTR timer, DWORD) {
  Watch().wiped = ClipboardFormatCount() == 0;
  if (!Watch().wiped && GetTickCount64() < Watch().deadline) return;
  KillTimer(nullptr, timer);
  EnumThreadWindows(GetCurrentThreadId(), &CloseDialog, 0);
}

TEST_F(PasswordClipboard, WipeHappensWhileAMessageBoxIsOpen) {
  pb::SetPasswordLifetime(kShortLifetimeMs);
  ASSERT_TRUE(pb::CopyPassword("s3cret", window_));
  Watch() = BoxWatch{GetTickCount64() + 5000, false};
  ASSERT_NE(SetTimer(nullptr, 0, 50, &WatchBox), 0u) << "SetTimer failed, error " << GetLastError();
  // Its own loop, not the event loop, runs until the watch closes it.
  MessageBoxA(window_, "Waiting for the wipe", "Password Book test", MB_OK);
  EXPECT_TRUE(Watch().wiped) << "the password stayed on the clipboard while the message box was open";
}

struct FailedCopyCase {
  const char* name;
  pb::CopiedItem item;
  const char* message;
};

class FailedCopy : public PasswordClipboard, public ::testing::WithParamInterface<FailedCopyCase> {};

// Another program holds the clipboard throughout the copy's retries: the
// user is told, and the password copied before is still wiped on time.
TEST_P(FailedCopy, SaysSoAndLeavesTheEarlierWipeDue) {
  pb::SetPasswordLifetime(kShortLifetimeMs);
  ASSERT_TRUE(pb::CopyPassword("first", window_));
  {
    const ClipboardHeldElsewhere held;
    ASSERT_TRUE(held.held()) << "OpenClipboard failed, error " << GetLastError();
    const bool copied = GetParam().item == pb::CopiedItem::kLogin
                            ? pb::CopyLogin("alice", window_)
                            : pb::CopyPassword("second", window_);
    EXPECT_FALSE(copied);
  }
  EXPECT_TRUE(tktest::PumpUntil([] { return ClipboardFormatCount() == 0; }))
      << "the password copied before stayed on the clipboard: \""
      << ClipboardText().value_or("(no text)") << "\"";
  ASSERT_EQ(Reports().size(), 1u) << "the failed copy was not reported";
  EXPECT_EQ(Reports()[0].message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, FailedCopy,
    ::testing::Values(
        FailedCopyCase{"Login", pb::CopiedItem::kLogin,
                       "The login could not be copied: another program is using the clipboard."
                       "\n\nTry again in a moment."},
        FailedCopyCase{"Password", pb::CopiedItem::kPassword,
                       "The password could not be copied: another program is using the "
                       "clipboard.\n\nTry again in a moment."}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(CopyFailureText, RefusalIsToldPlainly) {
  EXPECT_EQ(pb::CopyFailureText(pb::CopiedItem::kPassword, pb::CopyProblem::kClipboardRefused),
            "The password could not be copied: the clipboard did not take it (the system may be "
            "short of memory).\n\nTry again in a moment.");
}

TEST_F(PasswordClipboard, WipeSparesWhatWasCopiedSince) {
  pb::CopyPassword("s3cret", window_);
  SETCLIPBOARDTEXT("mine");
  pb::WipeCopiedPassword();
  EXPECT_EQ(ClipboardText(), "mine");
}

TEST_F(PasswordClipboard, WipeSparesTheSamePasswordCopiedAgainElsewhere) {
  pb::CopyPassword("s3cret", window_);
  // Copied by someone else, same text: a new clipboard content all the same.
  SETCLIPBOARDTEXT("s3cret");
  pb::WipeCopiedPassword();
  EXPECT_EQ(ClipboardText(), "s3cret");
}

TEST_F(PasswordClipboard, WipeActsOncePerCopy) {
  pb::CopyPassword("s3cret", window_);
  pb::WipeCopiedPassword();
  SETCLIPBOARDTEXT("later");
  pb::WipeCopiedPassword();
  EXPECT_EQ(ClipboardText(), "later");
}

TEST_F(PasswordClipboard, LifetimeIsTwelveSeconds) {
  EXPECT_EQ(pb::kPasswordLifetimeMs, 12000u);
}

}  // namespace
