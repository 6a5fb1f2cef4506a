#pragma once
// Window handles as the 32-bit quantities that the toolkit's tables and
// event values store (a handle is 32 bits wide in this 32-bit program).

#include <cstdint>

#include "toolkit/base/win.h"

namespace tk {

inline int32_t HandleValue(const void* handle) {
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle));
}
inline HWND WindowOfValue(int32_t value) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(value));
}

}  // namespace tk
