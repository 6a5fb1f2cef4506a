#pragma once
// The Win32 class name of a window, read without allocating.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/base/win.h"

namespace tk {

// The class name of a window, read into a buffer of its own so that asking
// allocates nothing (at most 255 characters; "" for no window).
class ClassName {
 public:
  explicit ClassName(HWND handle);
  std::string_view View() const { return {name_.data(), length_}; }

 private:
  std::array<char, 256> name_{};
  std::size_t length_ = 0;
};

// The class name of `handle` as a string (at most 255 characters; "" for no window).
std::string ClassNameOf(HWND handle);

}  // namespace tk
