#include "toolkit/base/check.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include "toolkit/base/win.h"
#endif

namespace tk {

void CheckFailed(const char* file, int line, const char* condition) {
  char message[512];
  std::snprintf(message, sizeof message, "%s:%d: check failed: %s\n", file, line, condition);
  std::fputs(message, stderr);
  std::fflush(stderr);
#ifdef _WIN32
  // A GUI program has no console to show standard error on.
  OutputDebugStringA(message);
#endif
  // Not abort(): on Windows its runtime may put up a message box, which
  // would hold a test run until someone closes it.
  std::_Exit(3);
}

}  // namespace tk
