#pragma once
// The lines of the program's messages.  A message box breaks a line wider
// than its text column by itself, and under Wine it may break a path
// before a backslash (data / \Dat.dat); the program breaks its messages
// into lines the box shows as they are.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pb {

// `text` with every line that `fits` refuses broken, as far on as it
// still fits: after its last space there (the space goes), else after its
// last backslash there, so that a path goes on before a folder or file
// name, else after its last character that fits.  The text's own line
// ends stay.
std::string WrappedLines(const std::string& text,
                         const std::function<bool(std::string_view line)>& fits);
// The same with lines of at most `width` characters.
std::string WrappedLines(const std::string& text, std::size_t width);

// `text` broken into lines no wider, in the message font, than the
// narrowest text column a message box has (Wine's: 176 dialog units of
// that font, 44 average characters; Windows' is wider), so that the box
// breaks none of them itself.
std::string MessageBoxLines(const std::string& text);

}  // namespace pb
