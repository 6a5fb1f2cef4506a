// What a gadget shows: its text, or the bitmap of an image gadget (gadgets.h).
#include <vector>

#include "toolkit/windows/class_name.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/utf8_text.h"

TK_API BOOL TK_CALL SetGadgetText(int32_t number, const char* text) {
  return SetWindowTextA(GadgetID(number), text);
}

TK_API TkString TK_CALL GetGadgetText(int32_t number, int sizeClass) try {
  const int size = tk::TextBufferSize(sizeClass);
  // One zero byte more than the control may fill, so the text always ends.
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
  const HWND handle = GadgetID(number);
  // Wine: GetWindowTextA of a handle that names no window (0, or a gadget
  // that died with its parent) fills the buffer with whatever its own
  // scratch memory held; such a gadget has no text.
  if (IsWindow(handle)) GetWindowTextA(handle, buffer.data(), size);
  return tk::MakeString(buffer.data());
} catch (...) {
  // No memory for the buffer.
  return tk::MakeString({});
}

TK_API BOOL TK_CALL SetGadgetTextUTF8(int32_t number, const char* text) try {
  const std::optional<std::wstring> wide = tk::WideOfUtf8(tk::TextOf(text));
  if (!wide) return FALSE;
  return SetWindowTextW(GadgetID(number), wide->c_str());
} catch (...) {
  // No memory for the wide text: the gadget keeps its own.
  return FALSE;
}

TK_API TkString TK_CALL GetGadgetTextUTF8(int32_t number, int sizeClass) try {
  const int size = tk::TextBufferSize(sizeClass);
  std::vector<wchar_t> buffer(static_cast<std::size_t>(size) + 1, L'\0');
  const HWND handle = GadgetID(number);
  // As GetGadgetText: only a live window has a text to read.
  const int read = IsWindow(handle) ? GetWindowTextW(handle, buffer.data(), size) : 0;
  return tk::MakeString(tk::Utf8OfWide({buffer.data(), static_cast<std::size_t>(read > 0 ? read : 0)}));
} catch (...) {
  // No memory for the buffer or the UTF-8 text.
  return tk::MakeString({});
}

TK_API HBITMAP TK_CALL SETIMAGEGADGET(int32_t number, HBITMAP image) {
  const HWND handle = GadgetID(number);
  const tk::ClassName className(handle);
  const std::string_view name = className.View();
  UINT message = 0;
  if (name == "Button") {
    message = BM_SETIMAGE;
  } else if (name == "Static") {
    message = STM_SETIMAGE;
  } else {
    return nullptr;
  }
  return reinterpret_cast<HBITMAP>(
      SendMessageA(handle, message, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image)));
}
