#pragma once
// The conversions behind the toolkit's UTF-8 texts and its Unicode gadgets:
// UTF-8 and ANSI texts to UTF-16 for the ...W calls, and UTF-16 back.

#include <optional>
#include <string>
#include <string_view>

namespace tk {

// `text` (UTF-8) in UTF-16; nothing when it is not UTF-8 (a stray or
// overlong byte, a surrogate).  Throws std::bad_alloc without memory.
std::optional<std::wstring> WideOfUtf8(std::string_view text);

// `text` (the ANSI code page) in UTF-16.  Throws std::bad_alloc without memory.
std::wstring WideOfAnsi(std::string_view text);

// `text` in UTF-8 (a lone surrogate becomes U+FFFD).  Throws
// std::bad_alloc without memory.
std::string Utf8OfWide(std::wstring_view text);

}  // namespace tk
