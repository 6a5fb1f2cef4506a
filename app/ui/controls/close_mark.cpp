#include "app/ui/controls/close_mark.h"

#include "app/ui/controls/control_names.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/window_subclass.h"

namespace pb {

namespace {

// A close mark keeps nothing of its own: its text is the painted mark.
struct Mark {};

// The static control's own text painting (left aligned, tabs expanded,
// words broken), with the painted mark in place of the window text: the
// brush and colours come from the parent's WM_CTLCOLORSTATIC answer, the
// font is the control's.
void PaintMark(HWND mark, HDC dc) {
  RECT client{};
  GetClientRect(mark, &client);
  const HWND parent = GetParent(mark);
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(mark)));
  if (brush == nullptr) {
    brush = reinterpret_cast<HBRUSH>(DefWindowProcA(
        parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(mark)));
  }
  const auto font = reinterpret_cast<HFONT>(SendMessageA(mark, WM_GETFONT, 0, 0));
  const HGDIOBJ before = font != nullptr ? SelectObject(dc, font) : nullptr;
  FillRect(dc, &client, brush);
  DrawTextA(dc, kCloseMarkPainted, -1, &client, DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK);
  if (before != nullptr) SelectObject(dc, before);
}

LRESULT CloseMarkProcedure(HWND mark, UINT message, WPARAM wParam, LPARAM lParam, Mark&) {
  if (message == WM_PRINTCLIENT) {
    PaintMark(mark, reinterpret_cast<HDC>(wParam));
    return 0;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(mark, &paint);
    PaintMark(mark, dc);
    EndPaint(mark, &paint);
    return 0;
  }
  return tk::CallNextProcedure(mark, message, wParam, lParam);
}

using Painting = tk::Subclass<Mark, &CloseMarkProcedure>;

}  // namespace

HWND PlaceCloseMark(int32_t number, const skin::Box& box) {
  const HWND mark = TextGadget(number, box.x, box.y, box.width, box.height, kCloseName, 0);
  if (mark == nullptr) return nullptr;
  // Unpainted, the mark still works; it then shows its name instead.
  if (Painting::Add(mark, Mark{}, tk::MessageText::kAsTheWindow)) {
    InvalidateRect(mark, nullptr, TRUE);
  }
  return mark;
}

}  // namespace pb
