// The password copy on the real clipboard of the test's own process: the
// text, its four privacy marks, and the wipe that spares later copies.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/ui/password_clipboard.h"
#include "toolkit/testing/pump.h"
#include "toolkit/windows/clipboard.h"

namespace {

class OpenedClipboard {
 public:
  OpenedClipboard() : open_(OpenClipboard(nullptr) != FALSE) {}
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;

 private:
  bool open_;
};

std::optional<std::string> ClipboardText() {
  const OpenedClipboard clipboard;
  const HANDLE data = GetClipboardData(CF_TEXT);
  if (data == nullptr) return std::nullopt;
  std::string text(static_cast<const char*>(GlobalLock(data)));
  GlobalUnlock(data);
  return text;
}

std::optional<DWORD> FormatValue(const char* name) {
  const UINT format = RegisterClipboardFormatA(name);
  const OpenedClipboard clipboard;
  const HANDLE data = GetClipboardData(format);
  if (data == nullptr) return std::nullopt;
  const DWORD value = *static_cast<const DWORD*>(GlobalLock(data));
  GlobalUnlock(data);
  return value;
}

int FormatCount() {
  const OpenedClipboard clipboard;
  return CountClipboardFormats();
}

class PasswordClipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr) << "CreateWindowExA failed, error " << GetLastError();
  }
  void TearDown() override {
    KillTimer(window_, pb::kPasswordTimer);
    DestroyWindow(window_);
  }
  HWND window_ = nullptr;
};

TEST_F(PasswordClipboard, PasswordCarriesTheFourMarks) {
  pb::CopyPassword("s3cret", window_);
  EXPECT_EQ(ClipboardText(), "s3cret");
  for (const char* name : {"Clipboard Viewer Ignore", "ExcludeClipboardContentFromMonitorProcessing",
                           "CanIncludeInClipboardHistory", "CanUploadToCloudClipboard"}) {
    EXPECT_EQ(FormatValue(name), 0u) << "format \"" << name << "\"";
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
  pb::CopyLogin("alice");
  EXPECT_EQ(ClipboardText(), "alice");
  EXPECT_EQ(FormatValue("CanIncludeInClipboardHistory"), std::nullopt);
}

TEST_F(PasswordClipboard, WipeEmptiesTheClipboardStillHoldingThePassword) {
  pb::CopyPassword("s3cret", window_);
  pb::EndPasswordLifetime(window_);
  EXPECT_EQ(FormatCount(), 0) << "the clipboard still holds " << FormatCount() << " formats";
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
