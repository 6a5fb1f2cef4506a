#pragma once
// Invariants that run: TK_CHECK(condition) stops the program with a message
// naming the file, the line and the condition when the condition is false.
// It is on in the debug and test builds and compiled out only in a release
// build (NDEBUG, which the Release and MinSizeRel build types define); the
// condition must have no effect the program relies on.

namespace tk {

// Writes "file:line: check failed: condition" to standard error (and the
// debugger's output on Windows) and ends the process with status 3.
[[noreturn]] void CheckFailed(const char* file, int line, const char* condition);

}  // namespace tk

#ifdef NDEBUG
#define TK_CHECK(condition) static_cast<void>(0)
#else
#define TK_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::tk::CheckFailed(__FILE__, __LINE__, #condition))
#endif
