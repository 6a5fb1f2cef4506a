// The baseline for start-up: a bare Win32 window with a list box of N
// items (the command line's number, 1,000 without one), filled before the
// window is shown, then an ordinary message loop.  It does no more than any
// program that lists N texts must, so the program's start-up is measured
// against it on the same machine.

#include <cstdlib>
#include <string>

#include "toolkit/base/win.h"

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  const int parsed = std::atoi(commandLine);
  const int count = parsed > 0 ? parsed : 1000;

  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "BareListWindow";
  if (RegisterClassA(&windowClass) == 0) return 1;

  const HWND window = CreateWindowExA(0, "BareListWindow", "Bare list", WS_OVERLAPPEDWINDOW,
                                      100, 100, 800, 600, nullptr, nullptr, instance, nullptr);
  const HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 220, 175, 290,
                                    300, window, nullptr, instance, nullptr);
  if (window == nullptr || list == nullptr) return 1;
  for (int i = 1; i <= count; ++i) {
    const std::string item = "user" + std::to_string(i) + "@mail.example";
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
