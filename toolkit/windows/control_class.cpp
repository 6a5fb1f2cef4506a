#include "toolkit/windows/control_class.h"

#include <array>
#include <commctrl.h>
#include <richedit.h>
#include <string_view>

#include "toolkit/windows/class_name.h"
#include "toolkit/windows/colour_state.h"
#include "toolkit/windows/window_classes.h"
#include "toolkit/windows/window_colour.h"

namespace {

struct ClassNumber {
  std::string_view name;
  int32_t number;
};

// Compared exactly, case included, in this order.
constexpr std::array<ClassNumber, 13> kClassNumbers{{
    {"ComboBox", tk::kClassComboBox},
    {"ComboLBox", tk::kClassComboList},
    {"ListBox", tk::kClassListBox},
    {"SysTabControl32", tk::kClassTabControl},
    {"msctls_trackbar32", tk::kClassTrackbar},
    {"ScrollBar", tk::kClassScrollBar},
    {"msctls_progress32", tk::kClassProgressBar},
    {"SysDateTimePick32", tk::kClassDateTimePicker},
    {"SysMonthCal32", tk::kClassMonthCalendar},
    {"msctls_updown32", tk::kClassUpDown},
    {"ToolbarWindow32", tk::kClassToolbar},
    {"Static", tk::kClassStatic},
    {"SysListView32", tk::kClassListView},
}};

LRESULT Send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(handle, message, wParam, lParam);
}

// Sends the background message and/or the text message as `mode` asks,
// background first.
void SendPair(HWND handle, int mode, UINT backgroundMessage, WPARAM bw, LPARAM bl,
              UINT textMessage, WPARAM tw, LPARAM tl) {
  if (mode == 1 || mode == 3) Send(handle, backgroundMessage, bw, bl);
  if (mode == 2 || mode == 3) Send(handle, textMessage, tw, tl);
}

void ColourRichEdit(HWND handle, COLORREF background, COLORREF text, int mode) {
  // Only the colour is masked in, and no effect bit is set, so the control
  // does not fall back to its automatic colour.
  CHARFORMATA format{};
  format.cbSize = sizeof(format);
  format.dwMask = CFM_COLOR;
  format.crTextColor = text;
  // Text colour before background in mode 3.
  if (mode == 2 || mode == 3) {
    Send(handle, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
  }
  if (mode == 1 || mode == 3) Send(handle, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(background));
}

}  // namespace

static_assert(sizeof(CHARFORMATA) == 60, "rich edit expects the 60-byte format");

TK_API int32_t TK_CALL GADGETCLASS(HWND handle) {
  const tk::ClassName className(handle);
  const std::string_view name = className.View();
  for (const auto& row : kClassNumbers) {
    if (name == row.name) return row.number;
  }
  return tk::kClassOther;
}

TK_API int TK_CALL DSGC(HWND handle, COLORREF background, COLORREF text, int mode) {
  const tk::ClassName className(handle);
  const std::string_view name = className.View();
  const int m = static_cast<signed char>(mode);
  const auto bg = static_cast<LPARAM>(background);
  const auto fg = static_cast<LPARAM>(text);
  if (name == "RichEdit20A") {
    ColourRichEdit(handle, background, text, m);
    return 1;
  }
  if (name == "tooltips_class32") {
    SendPair(handle, m, TTM_SETTIPBKCOLOR, static_cast<WPARAM>(background), 0,
             TTM_SETTIPTEXTCOLOR, static_cast<WPARAM>(text), 0);
    return 1;
  }
  if (name == "ComboBox") {
    // One pair of list colours serves every combo box.
    COOLOOR(background, text);
    return 3;
  }
  if (name == "SysTreeView32") {
    SendPair(handle, m, TVM_SETBKCOLOR, 0, bg, TVM_SETTEXTCOLOR, 0, fg);
    return 1;
  }
  if (name == "SysListView32") {
    SendPair(handle, m, LVM_SETTEXTBKCOLOR, 0, bg, LVM_SETTEXTCOLOR, 0, fg);
    return 1;
  }
  if (name == "ScrollBar") return 2;
  if (name == "msctls_progress32") {
    SendPair(handle, m, PBM_SETBKCOLOR, 0, bg, PBM_SETBARCOLOR, 0, fg);
    return 0;
  }
  if (name == "msctls_statusbar32") {
    Send(handle, SB_SETBKCOLOR, 0, bg);
    return 0;
  }
  if (name == "Static") {
    // Statics ask their parent for colours when they paint: repaint now.
    InvalidateRect(handle, nullptr, TRUE);
    return 0;
  }
  if (name.starts_with(tk::kToolkitClassPrefix)) WindowColor(handle, background);
  return 0;
}
