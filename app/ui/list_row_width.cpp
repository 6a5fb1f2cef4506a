#include "app/ui/list_row_width.h"

#include <cstring>
#include <map>
#include <string>

namespace pb {

namespace {

// The list box draws a row's text a pixel in from its left edge; a few
// pixels more keep the last character of the widest row clear of the edge.
constexpr int kTextMargin = 4;

constexpr const char* kProperty = "PasswordBook.RowWidths";

// What one list keeps: how many rows have each width, so that removing a
// row needs no new look at the others, and its window procedure before.
struct RowWidths {
  WNDPROC previous = nullptr;
  std::map<int, int> rows;  // width in pixels -> rows that wide
  int extent = 0;
};

RowWidths* WidthsOf(HWND list) { return static_cast<RowWidths*>(GetPropA(list, kProperty)); }

LRESULT Previous(const RowWidths& widths, HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(widths.previous, list, message, wParam, lParam);
}

// One memory device context for every measurement of the run: made once,
// never released, so that filling a long list costs no context per row.
HDC MeasuringContext() {
  static const HDC context = CreateCompatibleDC(nullptr);
  return context;
}

int WidthOf(const RowWidths& widths, HWND list, const char* text) {
  auto font = reinterpret_cast<HFONT>(Previous(widths, list, WM_GETFONT, 0, 0));
  if (font == nullptr) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  const HDC context = MeasuringContext();
  const HGDIOBJ before = SelectObject(context, font);
  SIZE size{};
  GetTextExtentPoint32A(context, text, static_cast<int>(std::strlen(text)), &size);
  SelectObject(context, before);
  return size.cx + kTextMargin;
}

std::string RowText(const RowWidths& widths, HWND list, WPARAM row) {
  const LRESULT length = Previous(widths, list, LB_GETTEXTLEN, row, 0);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  Previous(widths, list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::strlen(text.c_str()));
  return text;
}

void Forget(RowWidths& widths, int width) {
  const auto found = widths.rows.find(width);
  if (found == widths.rows.end()) return;
  if (--found->second == 0) widths.rows.erase(found);
}

void UpdateExtent(RowWidths& widths, HWND list) {
  const int extent = widths.rows.empty() ? 0 : widths.rows.rbegin()->first;
  if (extent == widths.extent) return;
  widths.extent = extent;
  Previous(widths, list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
}

void MeasureAll(RowWidths& widths, HWND list) {
  widths.rows.clear();
  const LRESULT count = Previous(widths, list, LB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count; ++row) {
    ++widths.rows[WidthOf(widths, list, RowText(widths, list, static_cast<WPARAM>(row)).c_str())];
  }
}

LRESULT CALLBACK ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  RowWidths* const widths = WidthsOf(list);
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      const LRESULT row = Previous(*widths, list, message, wParam, lParam);
      if (row >= 0) {
        const auto* text = reinterpret_cast<const char*>(lParam);
        ++widths->rows[WidthOf(*widths, list, text != nullptr ? text : "")];
        UpdateExtent(*widths, list);
      }
      return row;
    }
    case LB_DELETESTRING: {
      const int width = WidthOf(*widths, list, RowText(*widths, list, wParam).c_str());
      const LRESULT left = Previous(*widths, list, message, wParam, lParam);
      if (left != LB_ERR) {
        Forget(*widths, width);
        UpdateExtent(*widths, list);
      }
      return left;
    }
    case LB_RESETCONTENT:
      widths->rows.clear();
      UpdateExtent(*widths, list);
      break;
    case WM_SETFONT: {
      const LRESULT result = Previous(*widths, list, message, wParam, lParam);
      MeasureAll(*widths, list);
      UpdateExtent(*widths, list);
      return result;
    }
    case WM_NCDESTROY: {
      const WNDPROC previous = widths->previous;
      RemovePropA(list, kProperty);
      SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      delete widths;
      return CallWindowProcA(previous, list, message, wParam, lParam);
    }
    default:
      break;
  }
  return Previous(*widths, list, message, wParam, lParam);
}

}  // namespace

void FollowWidestRow(HWND list) {
  if (list == nullptr || WidthsOf(list) != nullptr) return;
  // Owned by the list's property until the list's last message.
  auto* widths = new RowWidths;
  SetPropA(list, kProperty, widths);
  widths->previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListProcedure)));
  MeasureAll(*widths, list);
  UpdateExtent(*widths, list);
}

}  // namespace pb
