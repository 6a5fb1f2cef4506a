#include "app/ui/windows/main_window.h"

#include <cstdint>
#include <map>

#include "app/ui/controls/app_state.h"
#include "app/ui/controls/control_names.h"
#include "app/ui/controls/field_focus.h"
#include "app/ui/controls/focus_memory.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/controls/list_row_width.h"
#include "app/ui/controls/login_list_style.h"
#include "app/ui/controls/select_all_key.h"
#include "app/ui/controls/show_top_window.h"
#include "app/ui/start/other_copies.h"
#include "app/ui/start/window_identity.h"
#include "app/ui/windows/skin/display_scale.h"
#include "app/ui/windows/skin/skin_layout.h"
#include "app/ui/windows/skin/skin_scale.h"
#include "app/ui/windows/skin/window_region.h"
#include "app/ui/windows/skin/window_shapes.h"
#include "toolkit/windows/colour_table.h"
#include "toolkit/windows/fonts.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/top_window.h"

namespace pb {

namespace {

constexpr uint32_t kSearchFieldStyle = ES_CENTER | ES_AUTOHSCROLL;

struct ImageButton {
  int32_t number;
  skin::Box box;
  HBITMAP Images::*image;
  const char* name;
};

// Buttons in their order of creation; no client edge on any of them.
constexpr ImageButton kButtons[] = {
    {kAddButton, skin::kAddButton, &Images::add, kAddName},
    {kEditButton, skin::kEditButton, &Images::edit, kEditName},
    {kDeleteButton, skin::kDeleteButton, &Images::remove, kDeleteName},
    {kLockButton, skin::kLockButton, &Images::lock, kLockName},
    {kMinimiseButton, skin::kMinimiseButton, &Images::minimise, kMinimiseName},
    {kCloseButton, skin::kCloseButton, &Images::close, kCloseName},
};

// A label of no size at the corner of `box`, made just before its control:
// the skin already paints what a sighted user reads there, the label gives
// a screen reader the same word.
void PlaceHiddenLabel(int32_t number, const skin::Box& box, const char* text) {
  TextGadget(number, box.x, box.y, 0, 0, text, 0);
}

// Each gadget at its place in the skin, at the display scale.
skin::Box AtScale(const skin::Box& box) { return skin::Scaled(box, App().dpi); }

// Arial 10 pt italic at the display scale, the default gadget font, made
// once per scale and kept: the window may move between displays again and
// again.
HFONT MainFont() {
  static std::map<int, HFONT> fonts;
  HFONT& font = fonts[App().dpi];
  if (font == nullptr) font = ArialItalicAtDpi(10, App().dpi);
  return font;
}

// Moves gadget `number` to `box` and, when given, gives it `font`.
void MoveGadget(int32_t number, const skin::Box& box, HFONT font = nullptr) {
  const HWND gadget = GadgetID(number);
  MoveWindow(gadget, box.x, box.y, box.width, box.height, TRUE);
  if (font != nullptr) SendMessageA(gadget, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// The list shows as many whole rows of its font as `box` holds within the
// list's frame, whatever its scroll bars: its height is set here only (the
// list box itself never changes it, LBS_NOINTEGRALHEIGHT), so a horizontal
// scroll bar that comes with a long login covers part of the last row
// instead of taking a row away for good.
void FitToWholeRows(int32_t number, const skin::Box& box) {
  const HWND list = GadgetID(number);
  const auto row = static_cast<int32_t>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  if (row <= 0) return;
  // The frame alone: AdjustWindowRectEx counts no scroll bar.
  RECT frame{};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(list, GWL_EXSTYLE)));
  const int32_t edges = frame.bottom - frame.top;
  const int32_t rows = (box.height - edges) / row;
  MoveWindow(list, box.x, box.y, box.width, edges + rows * row, TRUE);
}

// The outline and the skin at the display scale.
void ShapeAndSkin(HWND window) {
  // Without its outline the window still works, as a plain rectangle with
  // the skin; the failure goes to the debugger's output, as the editor's.
  if (!ApplyWindowShape(window, skin::MainWindowShape(), App().dpi)) {
    OutputDebugStringA("Password Book: the main window's outline could not be set\n");
  }
  // Mode 0: the skin at its own size, from the top-left corner.
  WINDOWBACKGROUNDIMAGE(window, App().images.mainSkin, 0);
}

}  // namespace

void CreateMainWindow() {
  AppState& app = App();
  app.mainWindow = OpenWindow("", 400, 400, skin::Scaled(skin::kMainWidth, app.dpi),
                             skin::Scaled(skin::kMainHeight, app.dpi), WS_POPUP, 0);
  GiveProgramIdentity(app.mainWindow);
  RememberFocus(app.mainWindow, kSearchField);
  SETGADGETFONT(-1, MainFont());
  const skin::Box list = AtScale(skin::kLoginList);
  PlaceHiddenLabel(kLoginsLabel, list, kLoginsName);
  FollowWidestRow(ListBoxGadget(kLoginList, list.x, list.y, list.width, list.height,
                                kLoginListStyle, kLoginListExStyle));
  FitToWholeRows(kLoginList, list);
  for (const ImageButton& button : kButtons) {
    const skin::Box box = AtScale(button.box);
    tk::NamedImageGadget(button.number, box.x, box.y, box.width, box.height,
                         app.images.*button.image, 0, button.name);
  }
  const skin::Box search = AtScale(skin::kSearchField);
  PlaceHiddenLabel(kSearchLabel, search, kSearchName);
  SelectAllOnCtrlA(StringGadget(kSearchField, search.x, search.y, search.width, search.height, "",
                                kSearchFieldStyle, 0));
  SetGadgetColor(kSearchField, skin::kVeryPaleGreen, skin::kBlue, tk::kColourModeBoth);
  SetGadgetColor(kLoginList, skin::kPaleMint, skin::kViolet, tk::kColourModeBoth);
}

void ShowMainWindow() {
  const HWND window = App().mainWindow;
  ShapeAndSkin(window);
  CENTERWINDOW(window);
  CascadeFromOtherCopies(window);
  ShowTopWindow(window);
  FocusSearchField();
  SETWINDOWTOP(window, 1);
}

void RescaleMainWindow() {
  AppState& app = App();
  const HFONT font = MainFont();
  SETGADGETFONT(-1, font);
  const skin::Box list = AtScale(skin::kLoginList);
  MoveGadget(kLoginsLabel, {list.x, list.y, 0, 0});
  MoveGadget(kLoginList, list, font);
  FitToWholeRows(kLoginList, list);
  for (const ImageButton& button : kButtons) {
    MoveGadget(button.number, AtScale(button.box));
    SETIMAGEGADGET(button.number, app.images.*button.image);
  }
  const skin::Box search = AtScale(skin::kSearchField);
  MoveGadget(kSearchLabel, {search.x, search.y, 0, 0});
  MoveGadget(kSearchField, search, font);
  ShapeAndSkin(app.mainWindow);
}

}  // namespace pb
