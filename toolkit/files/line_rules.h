#pragma once
// The line rules of line files, in one place: a line ends at LF, which is
// dropped; every CR is dropped wherever it stands; zero bytes are kept; the
// last line needs no line end.  READ_STRING applies them a byte at a time,
// LineReader (line_reader.h) a block at a time.

#include <cstddef>
#include <string>
#include <string_view>

namespace tk {

// Appends to `line` the bytes of `waiting` up to its first LF, without any
// CR; the number of bytes taken (the LF included), or npos when `waiting`
// holds no LF and so all of it went into a line that goes on.
std::size_t TakeLineBytes(std::string& line, std::string_view waiting);

}  // namespace tk
