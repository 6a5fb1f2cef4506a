#include "toolkit/windows/class_name.h"

namespace tk {

ClassName::ClassName(HWND handle) {
  const int length = GetClassNameA(handle, name_.data(), static_cast<int>(name_.size()));
  length_ = length > 0 ? static_cast<std::size_t>(length) : 0;
}

std::string ClassNameOf(HWND handle) { return std::string(ClassName(handle).View()); }

}  // namespace tk
