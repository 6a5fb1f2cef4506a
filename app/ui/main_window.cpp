#include "app/ui/main_window.h"

#include <cstdint>

#include "app/ui/app_state.h"
#include "app/ui/focus_memory.h"
#include "app/ui/gadget_numbers.h"
#include "app/ui/keyboard.h"
#include "app/ui/list_row_width.h"
#include "app/ui/window_identity.h"
#include "app/ui/window_region.h"
#include "app/window_shapes.h"
#include "toolkit/windows/colour_table.h"
#include "toolkit/windows/fonts.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/top_window.h"

namespace pb {

namespace {

// WS_VSCROLL | WS_HSCROLL | LBS_WANTKEYBOARDINPUT | LBS_SORT | LBS_NOTIFY.
// The sort style never reorders anything: rows are only inserted at
// explicit positions, so they keep the record file's order.
constexpr uint32_t kLoginListStyle = 0x300403;
constexpr uint32_t kLoginListExStyle = WS_EX_CLIENTEDGE;
constexpr uint32_t kSearchFieldStyle = ES_CENTER | ES_AUTOHSCROLL;

// Colour mode 3: background and text.
constexpr int kBothColours = 3;
constexpr COLORREF kPaleMint = RGB(179, 242, 214);
constexpr COLORREF kViolet = RGB(130, 4, 255);
constexpr COLORREF kVeryPaleGreen = RGB(220, 255, 216);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct ImageButton {
  int32_t number;
  int32_t x, y, width, height;
  HBITMAP Images::*image;
};

// Buttons in their order of creation; no client edge on any of them.
constexpr ImageButton kButtons[] = {
    {kAddButton, 553, 420, 50, 20, &Images::add},
    {kEditButton, 553, 460, 50, 20, &Images::edit},
    {kDeleteButton, 553, 500, 60, 20, &Images::remove},
    {kMinimiseButton, 523, 111, 18, 17, &Images::minimise},
    {kCloseButton, 554, 113, 18, 17, &Images::close},
};

}  // namespace

void CreateMainWindow() {
  AppState& app = App();
  app.mainWindow = OpenWindow("", 400, 400, 800, 600, WS_POPUP, 0);
  GiveProgramIdentity(app.mainWindow);
  RememberFocus(app.mainWindow, kSearchField);
  SETGADGETFONT(-1, LOADFONT("Arial", 10, 0, 0, 1, 0, 0));
  FollowWidestRow(
      ListBoxGadget(kLoginList, 220, 175, 290, 300, kLoginListStyle, kLoginListExStyle));
  for (const ImageButton& button : kButtons) {
    ImageGadget(button.number, button.x, button.y, button.width, button.height,
                app.images.*button.image, 0);
  }
  StringGadget(kSearchField, 290, 518, 160, 15, "", kSearchFieldStyle, 0);
  SetGadgetColor(kSearchField, kVeryPaleGreen, kBlue, kBothColours);
  SetGadgetColor(kLoginList, kPaleMint, kViolet, kBothColours);
}

void ShowMainWindow() {
  const HWND window = App().mainWindow;
  ApplyWindowShape(window, MainWindowShape());
  // Mode 0: the skin at its own size, from the top-left corner.
  WINDOWBACKGROUNDIMAGE(window, App().images.mainSkin, 0);
  CENTERWINDOW(window);
  HideWindow(window, 0);
  FocusSearchField();
  SETWINDOWTOP(window, 1);
}

}  // namespace pb
