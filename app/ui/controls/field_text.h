#pragma once
// Reading what a text field shows, exactly.  The record file stores bytes
// of the ANSI code page, while an edit control can show (a paste, say)
// characters that the code page has no byte for; an ANSI read would then
// replace them silently with a look-alike or a default character.

#include <optional>
#include <string>

#include "toolkit/base/win.h"

namespace pb {

// `text` in the ANSI code page, when every character of it has its own
// exact form there (no best-fit look-alike, no default character, and
// converting back gives `text` again); nothing otherwise.
std::optional<std::string> ToAnsiExactly(const std::wstring& text);

// The whole text of `field`, whatever its length, in the ANSI code page;
// nothing when the code page cannot hold it exactly (see ToAnsiExactly).
std::optional<std::string> ExactFieldText(HWND field);

}  // namespace pb
