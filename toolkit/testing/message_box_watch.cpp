// Linked into every GoogleTest program of the Windows build (see
// cmake/Testing.cmake): a message box of the test's own process that stays
// open with nobody to answer it (the tests' windows are hidden, and no one
// presses its button) would hold the program until its time limit and say
// nothing.  A thread of its own looks for one; once a box has been open
// for kLongestOpen, its text is printed and the program ends with status 1.
// Boxes a test opens and closes itself are answered well within that time.
#include <cstdio>
#include <string>
#include <vector>

#include "toolkit/base/win.h"

namespace {

constexpr DWORD kLongestOpen = 20000;
constexpr DWORD kLookEvery = 250;

struct SeenBox {
  HWND window;
  ULONGLONG since;
};

// The visible message boxes ("#32770", the dialog class) of this process.
BOOL CALLBACK CollectBox(HWND window, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (process == GetCurrentProcessId() && IsWindowVisible(window) != FALSE &&
      std::string(name) == "#32770") {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  }
  return TRUE;
}

// A message box's text: its title and the static control that holds the
// message (control id 0xFFFF).
std::string TextOfBox(HWND box) {
  char title[256] = {};
  GetWindowTextA(box, title, sizeof title);
  char text[2048] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return std::string(title) + ": " + text;
}

DWORD WINAPI Watch(void*) {
  std::vector<SeenBox> seen;
  for (;;) {
    Sleep(kLookEvery);
    std::vector<HWND> open;
    EnumWindows(&CollectBox, reinterpret_cast<LPARAM>(&open));
    std::vector<SeenBox> still;
    const ULONGLONG now = GetTickCount64();
    for (const HWND box : open) {
      ULONGLONG since = now;
      for (const SeenBox& earlier : seen) {
        if (earlier.window == box) since = earlier.since;
      }
      if (now - since >= kLongestOpen) {
        std::printf("\nmessage box open for %lu s with nobody to answer it, the program ends: %s\n",
                    kLongestOpen / 1000, TextOfBox(box).c_str());
        std::fflush(stdout);
        TerminateProcess(GetCurrentProcess(), 1);
      }
      still.push_back({box, since});
    }
    seen = std::move(still);
  }
}

// Started before main; the thread runs until the process ends.
const bool kWatching = [] {
  const HANDLE thread = CreateThread(nullptr, 0, &Watch, nullptr, 0, nullptr);
  if (thread != nullptr) CloseHandle(thread);
  return thread != nullptr;
}();

}  // namespace
