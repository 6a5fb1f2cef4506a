#pragma once
// The Base64 codec over byte strings: standard RFC 4648 alphabet, "=" pad,
// no line breaks.  Encoding pads every output; decoding never fails: it
// reads fixed groups of four characters, gives "=", unknown bytes and
// missing characters the value -1, suppresses each byte whose second
// value is -1, and goes on after a "=", so joined encodings decode joined.

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/base/tk_string.h"

// Base64 text of `length` bytes (any byte, zero included); null or length <= 0
// gives "", and so does a text too long for the memory left.  The caller
// frees the new string with FREESTRING.
TK_API TkString TK_CALL ENCODE64(const char* bytes, int32_t length);
// Bytes decoded from `length` characters by the lenient rules above; null or
// length <= 0 gives "", and so does a result too long for the memory left.
// The caller frees the new string with FREESTRING.
TK_API TkString TK_CALL DECODE64(const char* text, int32_t length);

// 1 when the `length` characters are exactly what ENCODE64 writes for some
// bytes (the alphabet only, "=" only as the padding of the last group,
// zeros in the bits the padding leaves), so DECODE64 gives those bytes
// back; else 0.  Null or length <= 0 is the empty text, ENCODE64 of no
// bytes: 1.
TK_API int32_t TK_CALL ISBASE64(const char* text, int32_t length);

namespace tk {

// The codec itself, for callers inside the program.
std::string Encode64(std::string_view bytes);
std::string Decode64(std::string_view text);
// Whether `text` is what Encode64 writes for some bytes (ISBASE64).
bool IsEncoded64(std::string_view text);

}  // namespace tk
