#include "app/ui/e2e/clipboard_probe.h"

#include <cstring>

#include "app/ui/e2e/waiting.h"
#include "toolkit/base/win.h"

namespace e2e {

namespace {

// The program under test may hold the clipboard for a moment: retry the
// open for a while instead of failing on the first refusal.
class OpenedClipboard {
 public:
  OpenedClipboard() {
    WaitUntil([this] { return open_ = OpenClipboard(nullptr) != FALSE; }, 2000ms);
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace

std::optional<std::string> ClipboardText() {
  const OpenedClipboard clipboard;
  if (!clipboard.IsOpen()) return std::nullopt;
  const HANDLE data = GetClipboardData(CF_TEXT);
  if (data == nullptr) return std::nullopt;
  const auto* bytes = static_cast<const char*>(GlobalLock(data));
  if (bytes == nullptr) return std::nullopt;
  std::string text(bytes);
  GlobalUnlock(data);
  return text;
}

void PutOnClipboard(const std::string& text) {
  const OpenedClipboard clipboard;
  if (!clipboard.IsOpen()) return;
  EmptyClipboard();
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  auto* target = static_cast<char*>(GlobalLock(block));
  std::memcpy(target, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
}

void PutUnicodeOnClipboard(const std::wstring& text) {
  const OpenedClipboard clipboard;
  if (!clipboard.IsOpen()) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  auto* target = static_cast<wchar_t*>(GlobalLock(block));
  std::memcpy(target, text.c_str(), bytes);
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);
}

std::optional<unsigned long> ClipboardFormatValue(const char* name) {
  const UINT format = RegisterClipboardFormatA(name);
  const OpenedClipboard clipboard;
  if (!clipboard.IsOpen() || !IsClipboardFormatAvailable(format)) return std::nullopt;
  const HANDLE data = GetClipboardData(format);
  if (data == nullptr || GlobalSize(data) < sizeof(DWORD)) return std::nullopt;
  const auto* value = static_cast<const DWORD*>(GlobalLock(data));
  if (value == nullptr) return std::nullopt;
  const unsigned long result = *value;
  GlobalUnlock(data);
  return result;
}

bool ClipboardIsEmpty() {
  const OpenedClipboard clipboard;
  return clipboard.IsOpen() && CountClipboardFormats() == 0;
}

}  // namespace e2e

namespace e2e {

unsigned long ClipboardSequence() { return GetClipboardSequenceNumber(); }

bool ClipboardHasFormat(const char* name) {
  const UINT format = name == nullptr ? CF_TEXT : RegisterClipboardFormatA(name);
  return IsClipboardFormatAvailable(format) != FALSE;
}

}  // namespace e2e
