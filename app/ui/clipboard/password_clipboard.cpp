#include "app/ui/clipboard/password_clipboard.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/clipboard/privacy_formats.h"
#include "app/ui/view/failure_messages.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/windows/clipboard.h"
#include "toolkit/windows/clipboard_scope.h"

namespace pb {

namespace {

// Another program (a clipboard monitor, say) may hold the clipboard for a
// moment; a few short retries ride that out.
constexpr int kOpenAttempts = 20;
// Another program holding the clipboard when the wipe is due is asked
// again this often until it lets go.
constexpr UINT kWipeRetryMs = 500;

UINT g_lifetime = kPasswordLifetimeMs;

// The password copied last, and the clipboard's sequence number right
// after it was written; armed while that copy may still be there.
struct PasswordCopy {
  bool armed = false;
  std::string text;
  DWORD sequence = 0;
  HWND owner = nullptr;
};

PasswordCopy& LastCopy() {
  static PasswordCopy copy;
  return copy;
}

void AddPrivacyFormat(const char* name) {
  const UINT format = RegisterClipboardFormatA(name);
  if (format == 0) return;
  tk::GlobalBlock block(sizeof(DWORD));
  auto* value = static_cast<DWORD*>(GlobalLock(block.get()));
  if (value == nullptr) return;
  *value = 0;
  GlobalUnlock(block.get());
  // Once the clipboard has taken the block, it is the clipboard's to free.
  if (SetClipboardData(format, block.get()) != nullptr) block.Release();
}

// Whether the open clipboard's CF_TEXT is exactly `expected`.
bool ClipboardTextIs(const std::string& expected) {
  const HANDLE data = GetClipboardData(CF_TEXT);
  if (data == nullptr) return false;
  const auto* bytes = static_cast<const char*>(GlobalLock(data));
  if (bytes == nullptr) return false;
  const std::size_t size = GlobalSize(data);
  const void* end = std::memchr(bytes, 0, size);
  const std::size_t length =
      end == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(end) - bytes);
  const bool same = std::string_view(bytes, length) == expected;
  GlobalUnlock(data);
  return same;
}

// Replaces the clipboard with `text`; a secret also gets its privacy marks
// in the same opening of the clipboard: whoever watches the clipboard is
// told of the change only when it closes, and must never find a password
// there without its marks.
//
// The clipboard is opened for `owner`, a window of the program: opened for
// no window, EmptyClipboard leaves it without an owner and Windows then
// refuses SetClipboardData (Wine lets it pass).
std::optional<CopyProblem> PutText(std::string_view text, bool secret, HWND owner) {
  const tk::ClipboardScope clipboard(owner, kOpenAttempts);
  if (!clipboard.IsOpen()) return CopyProblem::kClipboardBusy;
  EmptyClipboard();
  if (tk::SetClipboardTextData(text) == nullptr) return CopyProblem::kClipboardRefused;
  if (secret) {
    for (const char* name : kPrivacyFormats) AddPrivacyFormat(name);
  }
  return std::nullopt;
}

// A timer procedure, not a message for the event loop: DispatchMessageA
// calls it from whatever loop takes the timer's message, so the wipe also
// happens while a message box is open or a window is being dragged.
void CALLBACK EndPasswordLifetime(HWND window, UINT, UINT_PTR timer, DWORD) {
  if (WipeCopiedPassword()) {
    KillTimer(window, timer);
  } else {
    SetTimer(window, timer, kWipeRetryMs, &EndPasswordLifetime);
  }
}

}  // namespace

bool CopyLogin(const char* login, HWND owner) {
  if (const auto problem = PutText(tk::TextOf(login), false, owner)) {
    ReportCopyFailure(CopiedItem::kLogin, *problem);
    return false;
  }
  return true;
}

bool CopyPassword(const char* password, HWND timerWindow) {
  // A failed copy changes nothing of an earlier one: if that password is
  // still on the clipboard, its wipe stays due at the time it was given.
  if (const auto problem = PutText(tk::TextOf(password), true, timerWindow)) {
    ReportCopyFailure(CopiedItem::kPassword, *problem);
    return false;
  }
  PasswordCopy& copy = LastCopy();
  tk::WipeString(copy.text);
  copy.text = tk::TextOf(password);
  copy.sequence = GetClipboardSequenceNumber();
  copy.owner = timerWindow;
  copy.armed = true;
  // A second copy within the lifetime restarts the timer.
  SetTimer(timerWindow, kPasswordTimer, g_lifetime, &EndPasswordLifetime);
  return true;
}

bool WipeCopiedPassword() {
  PasswordCopy& copy = LastCopy();
  if (!copy.armed) return true;
  // The sequence number moves with every change of the clipboard; the text
  // is compared as well in case a system keeps the number still.
  if (GetClipboardSequenceNumber() != copy.sequence) {
    copy.armed = false;
    tk::WipeString(copy.text);
    return true;
  }
  // At the process's end the window may be gone; emptying needs no owner,
  // only a later SetClipboardData would.
  const HWND owner = IsWindow(copy.owner) != FALSE ? copy.owner : nullptr;
  const tk::ClipboardScope clipboard(owner, kOpenAttempts);
  if (!clipboard.IsOpen()) return false;
  copy.armed = false;
  if (ClipboardTextIs(copy.text)) EmptyClipboard();
  tk::WipeString(copy.text);
  return true;
}

void InstallPasswordWipeAtExit() {
  // Made before the exit handler is registered, so that the record of the
  // copy is destroyed only after the handler has run.
  LastCopy();
  std::atexit([] { WipeCopiedPassword(); });
}

void SetPasswordLifetime(UINT milliseconds) { g_lifetime = milliseconds; }

}  // namespace pb
