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

namespace tk {

// The codec itself, for callers inside the program.
std::string Encode64(std::string_view bytes);
std::string Decode64(std::string_view text);

}  // namespace tk
