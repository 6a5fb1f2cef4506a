#include "app/ui/controls/list_row_width.h"

#include <array>
#include <cwchar>
#include <map>
#include <string>

#include "toolkit/windows/window_subclass.h"

namespace pb {

namespace {

// The list box draws a row's text a pixel in from its left edge; a few
// pixels more keep the last character of the widest row clear of the edge.
constexpr int kTextMargin = 4;

// What one list keeps: how many rows have each width, so that removing a
// row needs no new look at the others; and its font with the advance width
// of the first 256 characters.
//
// The list is followed in UTF-16: it becomes a Unicode window, called by
// the ...W functions.  An ANSI procedure would make every UTF-16 request
// translate on its way in, and Wine
// translates LB_GETTEXT through a buffer of 512 characters on its stack: a
// longer row read by another process (which always reaches the list in
// UTF-16 there) overran it and ended the program.  The program's own ANSI
// requests are translated the other way, with the same limit for
// LB_GETTEXT, which is why the toolkit reads a Unicode list in UTF-16.
struct RowWidths {
  std::map<int, int> rows;  // width in pixels -> rows that wide
  int extent = 0;
  HFONT font = nullptr;
  // A row of only these characters (every row in a Western code page) is
  // as wide as the sum of their advances, which is what the text measures,
  // at a fraction of a measurement's cost per row.
  std::array<int, 256> advance{};
  bool byTable = false;
  // Whether the message that applies `extent` is on its way.
  bool applyPending = false;
};

// The list's own handling of a message, from within a message the list is
// handling or outside any.
LRESULT Previous(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  return tk::CallNextProcedure(list, message, wParam, lParam);
}

// One memory device context for every measurement of the run: made once,
// never released, so that filling a long list costs no context per row.
HDC MeasuringContext() {
  static const HDC context = CreateCompatibleDC(nullptr);
  return context;
}

// Takes the list's current font (the system font when it has none).
void TakeFont(RowWidths& widths, HWND list) {
  widths.font = reinterpret_cast<HFONT>(Previous(list, WM_GETFONT, 0, 0));
  if (widths.font == nullptr) widths.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  const HDC context = MeasuringContext();
  const HGDIOBJ before = SelectObject(context, widths.font);
  widths.byTable = GetCharWidth32W(context, 0, 255, widths.advance.data()) != FALSE;
  SelectObject(context, before);
}

// The sum of the characters' advances; nothing when a character lies
// beyond the table.
bool AddAdvances(const RowWidths& widths, const wchar_t* text, int& width) {
  if (!widths.byTable) return false;
  for (const wchar_t* c = text; *c != L'\0'; ++c) {
    if (*c >= widths.advance.size()) return false;
    width += widths.advance[*c];
  }
  return true;
}

int WidthOf(const RowWidths& widths, const wchar_t* text) {
  int width = 0;
  if (!AddAdvances(widths, text, width)) {
    const HDC context = MeasuringContext();
    const HGDIOBJ before = SelectObject(context, widths.font);
    SIZE size{};
    GetTextExtentPoint32W(context, text, static_cast<int>(std::wcslen(text)), &size);
    SelectObject(context, before);
    width = size.cx;
  }
  return width + kTextMargin;
}

std::wstring RowText(HWND list, WPARAM row) {
  const LRESULT length = Previous(list, LB_GETTEXTLEN, row, 0);
  if (length < 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  Previous(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::wcslen(text.c_str()));
  return text;
}

void Forget(RowWidths& widths, int width) {
  const auto found = widths.rows.find(width);
  if (found == widths.rows.end()) return;
  if (--found->second == 0) widths.rows.erase(found);
}

// Posted to the list when its widest row has changed.
UINT ApplyExtentMessage() {
  static const UINT message = RegisterWindowMessageW(L"PasswordBook.ApplyRowExtent");
  return message;
}

// The new extent is applied once the rows of the current operation are
// all in: a list with its horizontal bar shown updates that bar on every
// row it takes, which made loading 100,000 rows 0.3 s slower.  The posted
// message arrives before anything is drawn or typed.
void UpdateExtent(RowWidths& widths, HWND list) {
  const int extent = widths.rows.empty() ? 0 : widths.rows.rbegin()->first;
  if (extent == widths.extent) return;
  widths.extent = extent;
  if (!widths.applyPending) {
    widths.applyPending = PostMessageW(list, ApplyExtentMessage(), 0, 0) != FALSE;
  }
}

void ApplyExtent(RowWidths& widths, HWND list) {
  widths.applyPending = false;
  Previous(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widths.extent), 0);
}

void MeasureAll(RowWidths& widths, HWND list) {
  widths.rows.clear();
  const LRESULT count = Previous(list, LB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count; ++row) {
    ++widths.rows[WidthOf(widths, RowText(list, static_cast<WPARAM>(row)).c_str())];
  }
}

LRESULT ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, RowWidths& widths) {
  if (message == ApplyExtentMessage()) {
    ApplyExtent(widths, list);
    return 0;
  }
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      const LRESULT row = Previous(list, message, wParam, lParam);
      if (row >= 0) {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        ++widths.rows[WidthOf(widths, text != nullptr ? text : L"")];
        UpdateExtent(widths, list);
      }
      return row;
    }
    case LB_DELETESTRING: {
      const int width = WidthOf(widths, RowText(list, wParam).c_str());
      const LRESULT left = Previous(list, message, wParam, lParam);
      if (left != LB_ERR) {
        Forget(widths, width);
        UpdateExtent(widths, list);
      }
      return left;
    }
    case LB_RESETCONTENT:
      widths.rows.clear();
      UpdateExtent(widths, list);
      break;
    case WM_SETFONT: {
      const LRESULT result = Previous(list, message, wParam, lParam);
      TakeFont(widths, list);
      MeasureAll(widths, list);
      UpdateExtent(widths, list);
      return result;
    }
    default:
      break;
  }
  return Previous(list, message, wParam, lParam);
}

using Following = tk::Subclass<RowWidths, &ListProcedure>;

}  // namespace

void FollowWidestRow(HWND list) {
  if (list == nullptr || Following::Of(list) != nullptr) return;
  if (!Following::Add(list, RowWidths{}, tk::MessageText::kUtf16)) return;
  RowWidths& widths = *Following::Of(list);
  TakeFont(widths, list);
  MeasureAll(widths, list);
  UpdateExtent(widths, list);
}

}  // namespace pb
