// The floor for start-up and memory: a caption-less popup of the main
// window's size and place holding one list box of N rows (the command
// line's number, 1,000 without one), filled before the window is shown,
// then an ordinary message loop.  Nothing else: no picture, no font, no
// other control.  Any program that shows N texts in one window does at
// least this much, so the program is measured against it on the same
// machine.

#include <cstdlib>
#include <string>

#include "app/ui/controls/login_list_style.h"
#include "app/ui/windows/skin/skin_layout.h"
#include "toolkit/base/win.h"

namespace {

// The main window's size, and the login list's place and styles in it.
constexpr int kWidth = pb::skin::kMainWidth;
constexpr int kHeight = pb::skin::kMainHeight;
constexpr pb::skin::Box kList = pb::skin::kLoginList;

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

  const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  const HWND window = CreateWindowExA(0, "BareListWindow", "", WS_POPUP, x, y, kWidth, kHeight,
                                      nullptr, nullptr, instance, nullptr);
  const HWND list = CreateWindowExA(pb::kLoginListExStyle, "LISTBOX", "",
                                    WS_CHILD | WS_VISIBLE | pb::kLoginListStyle, kList.x, kList.y,
                                    kList.width, kList.height, window, nullptr, instance, nullptr);
  if (window == nullptr || list == nullptr) return 1;
  for (int i = 1; i <= count; ++i) {
    const std::string item = "user" + std::to_string(i) + "@mail.example";
    SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item.c_str()));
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
