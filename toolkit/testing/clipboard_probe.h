#pragma once
// The clipboard as any other program sees it: the one clipboard reader of
// the tests.  Readers that open the clipboard retry for a while, since the
// code under test may hold it for a moment; the polls at the end never open
// it, so that they cannot keep that code from writing to it.

#include <optional>
#include <string>

#include "toolkit/base/win.h"

namespace tktest {

// The CF_TEXT block on the clipboard: its handle and all of its bytes
// (GlobalSize of them, terminating zeros included).
struct ClipboardBlock {
  HANDLE handle = nullptr;
  std::string bytes;
};

// The CF_TEXT block; an empty one (null handle) when there is no text or
// the clipboard stayed held elsewhere.
ClipboardBlock ClipboardTextBlock();
// The CF_TEXT on the clipboard up to its first zero; nothing when it holds
// no text or stayed held elsewhere.
std::optional<std::string> ClipboardText();
// Replaces the clipboard with `text`, as a user copying elsewhere would.
void PutOnClipboard(const std::string& text);
// The same with UTF-16 text (CF_UNICODETEXT), which may hold characters
// that the ANSI code page has no byte for.
void PutUnicodeOnClipboard(const std::wstring& text);
// The DWORD held in the registered format `name`; nothing when absent.
std::optional<unsigned long> ClipboardFormatValue(const char* name);
// Whether the clipboard could be opened and holds no format at all.
bool ClipboardIsEmpty();

// The clipboard's formats, counted without opening it.
int ClipboardFormatCount();
// The clipboard's change counter.
unsigned long ClipboardSequence();
// Whether the registered format `name` (or CF_TEXT for null) is there.
bool ClipboardHasFormat(const char* name);

// The clipboard held open by a hidden window of this thread for the
// object's lifetime, as another program would hold it: every opening for
// no window or another window fails meanwhile.
class ClipboardHeldElsewhere {
 public:
  ClipboardHeldElsewhere();
  ~ClipboardHeldElsewhere();
  ClipboardHeldElsewhere(const ClipboardHeldElsewhere&) = delete;
  ClipboardHeldElsewhere& operator=(const ClipboardHeldElsewhere&) = delete;
  // Whether the clipboard was opened (GetLastError tells why not).
  bool held() const { return open_; }
  // Closes the clipboard before the object goes; nothing when already closed.
  void Release();

 private:
  HWND window_;
  bool open_;
};

}  // namespace tktest
