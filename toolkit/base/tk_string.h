#pragma once
// Length-counted byte strings that cross the toolkit's exported surface.
//
// A TkString points at the first of `length` bytes, followed by one zero
// byte, so it can be read as a C text when it holds no zero byte.  The
// 32-bit length sits in the four bytes before the first one.  A string the
// toolkit returns is never null (an empty one has length 0) and belongs to
// the caller, who frees it with FREESTRING.

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/base/export.h"

using TkString = char*;

// Length in bytes of a toolkit string; 0 for null and for anything that is
// not a string the toolkit handed out and has not yet released.
TK_API int32_t TK_CALL STRINGLENGTH(const char* text);
// Releases a toolkit string; null, the shared empty string, a string
// already released and a pointer the toolkit never handed out are ignored.
TK_API void TK_CALL FREESTRING(char* text);

namespace tk {

// A new toolkit string holding a copy of the bytes; the caller owns it.
// Never fails: without memory for it (or for a length past 32 bits) the
// result is a shared empty string, which FREESTRING leaves alone.
TkString MakeString(std::string_view bytes);

// Takes ownership of a toolkit string and turns it into a std::string
// (every byte kept, zero bytes included); null gives "".
std::string TakeString(TkString text);

// The bytes of a zero-terminated text up to its first zero byte; null
// counts as empty, as everywhere in the toolkit.
inline std::string_view TextOf(const char* text) {
  return text == nullptr ? std::string_view{} : std::string_view{text};
}

}  // namespace tk
