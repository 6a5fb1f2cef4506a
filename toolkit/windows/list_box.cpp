#include "toolkit/windows/list_box.h"

#include <string>
#include <vector>

#include "toolkit/windows/control_class.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/utf8_text.h"

namespace {

int32_t Send(int32_t number, UINT message, WPARAM wParam, LPARAM lParam) {
  return static_cast<int32_t>(SendMessageA(GadgetID(number), message, wParam, lParam));
}

// Whether the number names a list box (a combo box's drop-down list too).
bool NamesListBox(int32_t number) {
  const int32_t kind = GADGETCLASS(GadgetID(number));
  return kind == tk::kClassListBox || kind == tk::kClassComboList;
}

// The row operations' answer for a number that names no list box: a
// message sent to handle 0, or to an edit field, would answer 0, a row
// number or count like any other.
int32_t SendToListBox(int32_t number, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!NamesListBox(number)) return LB_ERR;
  return Send(number, message, wParam, lParam);
}

WPARAM Index(int32_t index) { return static_cast<WPARAM>(index); }

TK_API int32_t TK_CALL GetItemListBox(int32_t number) {
  return SendToListBox(number, LB_GETCURSEL, 0, 0);
}

TK_API int32_t TK_CALL SetItemListBox(int32_t number, int32_t index) {
  return SendToListBox(number, LB_SETCURSEL, Index(index), 0);
}

// A list whose procedure is Unicode (subclassed in UTF-16) is read in
// UTF-16: an ANSI request would be translated on its way, and Wine
// translates LB_GETTEXT through a buffer of 512 characters, which a longer
// row overruns.
std::wstring WideRowText(HWND list, WPARAM index) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
  if (length <= 0) return {};
  std::vector<wchar_t> wide(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(wide.data()));
  wide.back() = L'\0';
  return wide.data();
}

std::string UnicodeRowText(HWND list, WPARAM index) {
  const std::wstring wide = WideRowText(list, index);
  if (wide.empty()) return {};
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string text(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, text.data(), bytes, nullptr, nullptr);
  text.pop_back();
  return text;
}

}  // namespace

TK_API TkString TK_CALL GetListBoxText(int32_t number, int32_t index) try {
  if (!NamesListBox(number)) return tk::MakeString({});
  const HWND list = GadgetID(number);
  if (IsWindowUnicode(list) != FALSE) {
    return tk::MakeString(UnicodeRowText(list, Index(index)));
  }
  // Logins can be longer than any fixed buffer: size it from the row.
  const int32_t length = Send(number, LB_GETTEXTLEN, Index(index), 0);
  if (length <= 0) return tk::MakeString({});
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  Send(number, LB_GETTEXT, Index(index), reinterpret_cast<LPARAM>(buffer.data()));
  buffer.back() = '\0';
  return tk::MakeString(buffer.data());
} catch (...) {
  // No memory for the row's text.
  return tk::MakeString({});
}

TK_API int32_t TK_CALL AddListBoxItem(int32_t number, const char* text, int32_t index) {
  // An empty row would be hard to see and to click: store one space.
  const char* row = text == nullptr || *text == '\0' ? " " : text;
  return SendToListBox(number, LB_INSERTSTRING, Index(index), reinterpret_cast<LPARAM>(row));
}

TK_API int32_t TK_CALL DeleteListBoxItem(int32_t number, int32_t index) {
  return SendToListBox(number, LB_DELETESTRING, Index(index), 0);
}

TK_API TkString TK_CALL GetListBoxTextUTF8(int32_t number, int32_t index) try {
  if (!NamesListBox(number)) return tk::MakeString({});
  return tk::MakeString(tk::Utf8OfWide(WideRowText(GadgetID(number), Index(index))));
} catch (...) {
  // No memory for the row's text.
  return tk::MakeString({});
}

TK_API int32_t TK_CALL AddListBoxItemUTF8(int32_t number, const char* text, int32_t index) try {
  if (!NamesListBox(number)) return LB_ERR;
  std::optional<std::wstring> row = tk::WideOfUtf8(tk::TextOf(text));
  if (!row) return LB_ERR;
  // As AddListBoxItem: an empty row holds one space.
  if (row->empty()) *row = L" ";
  return static_cast<int32_t>(
      SendMessageW(GadgetID(number), LB_INSERTSTRING, Index(index), reinterpret_cast<LPARAM>(row->c_str())));
} catch (...) {
  // No memory for the wide text: no row.
  return LB_ERRSPACE;
}
