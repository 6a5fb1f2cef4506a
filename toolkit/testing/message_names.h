#pragma once
// Readable names of window messages, for test failure output.

#include <string>

#include "toolkit/base/win.h"

namespace tktest {

// "WM_COMMAND" and the like; "WM_USER+5" above WM_USER; "msg 0x1234" otherwise.
std::string MessageName(UINT message);

}  // namespace tktest
