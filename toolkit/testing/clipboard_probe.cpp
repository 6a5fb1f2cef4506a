#include "toolkit/testing/clipboard_probe.h"

#include <cstring>

#include "toolkit/testing/pump.h"

namespace tktest {

namespace {

// The code under test may hold the clipboard for a moment: retry the open
// for a while instead of failing on the first refusal.  The first try
// dispatches nothing, so a free clipboard is read without running any of
// the thread's messages.
class OpenedClipboard {
 public:
  OpenedClipboard() {
    open_ = OpenClipboard(nullptr) != FALSE ||
            PumpUntil([this] { return open_ = OpenClipboard(nullptr) != FALSE; }, 2000ms);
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

ClipboardBlock ClipboardTextBlock() {
  ClipboardBlock block;
  const OpenedClipboard clipboard;
  if (!clipboard.IsOpen()) return block;
  block.handle = GetClipboardData(CF_TEXT);
  if (block.handle == nullptr) return block;
  const auto* bytes = static_cast<const char*>(GlobalLock(block.handle));
  if (bytes == nullptr) return block;
  block.bytes.assign(bytes, GlobalSize(block.handle));
  GlobalUnlock(block.handle);
  return block;
}

std::optional<std::string> ClipboardText() {
  const ClipboardBlock block = ClipboardTextBlock();
  if (block.handle == nullptr) return std::nullopt;
  return block.bytes.substr(0, block.bytes.find('\0'));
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

int ClipboardFormatCount() { return CountClipboardFormats(); }

unsigned long ClipboardSequence() { return GetClipboardSequenceNumber(); }

bool ClipboardHasFormat(const char* name) {
  const UINT format = name == nullptr ? CF_TEXT : RegisterClipboardFormatA(name);
  return IsClipboardFormatAvailable(format) != FALSE;
}

ClipboardHeldElsewhere::ClipboardHeldElsewhere()
    : window_(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr)),
      open_(window_ != nullptr && OpenClipboard(window_) != FALSE) {}

ClipboardHeldElsewhere::~ClipboardHeldElsewhere() { Release(); }

void ClipboardHeldElsewhere::Release() {
  if (open_) CloseClipboard();
  open_ = false;
  if (window_ != nullptr) DestroyWindow(window_);
  window_ = nullptr;
}

}  // namespace tktest
