#pragma once
// The clipboard as any other program sees it.

#include <optional>
#include <string>

namespace e2e {

// The CF_TEXT on the clipboard; nothing when it holds no text.
std::optional<std::string> ClipboardText();
// Replaces the clipboard with `text`, as a user copying elsewhere would.
void PutOnClipboard(const std::string& text);
// The same with UTF-16 text (CF_UNICODETEXT), which may hold characters
// that the ANSI code page has no byte for.
void PutUnicodeOnClipboard(const std::wstring& text);
// The DWORD held in the registered format `name`; nothing when absent.
std::optional<unsigned long> ClipboardFormatValue(const char* name);
// Whether the clipboard holds any format at all.
bool ClipboardIsEmpty();

// The polls below never open the clipboard, so that they cannot keep the
// program under test from writing to it.
// The clipboard's change counter.
unsigned long ClipboardSequence();
// Whether the registered format `name` (or CF_TEXT for null) is there.
bool ClipboardHasFormat(const char* name);

}  // namespace e2e
