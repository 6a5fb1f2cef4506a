#include "app/ui/controls/field_text.h"

#include <climits>

#include "toolkit/base/secret_wipe.h"

namespace pb {

namespace {

std::wstring Widen(const std::string& bytes) {
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                        length);
  }
  return wide;
}

}  // namespace

std::optional<std::string> ToAnsiExactly(const std::wstring& text) {
  if (text.empty()) return std::string{};
  if (text.size() > static_cast<std::size_t>(INT_MAX / 4)) return std::nullopt;
  // UTF-8 as the ANSI code page takes neither flag nor default-character
  // report; every character has a form there, but a lone surrogate does not.
  const bool utf8 = GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* const report = utf8 ? nullptr : &usedDefault;
  const int wideLength = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_ACP, flags, text.data(), wideLength, nullptr, 0, nullptr, report);
  if (length <= 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  if (WideCharToMultiByte(CP_ACP, flags, text.data(), wideLength, bytes.data(), length, nullptr,
                          report) != length ||
      usedDefault) {
    tk::WipeString(bytes);
    return std::nullopt;
  }
  // Some code pages map a character to bytes that read back as another
  // one without counting it as a default; only a round trip tells.
  std::wstring back = Widen(bytes);
  const tk::WipeAtScopeEnd wipe(back);
  if (back != text) {
    tk::WipeString(bytes);
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> ExactFieldText(HWND field) {
  // The wide read gives what the control really holds, however long.
  const int length = GetWindowTextLengthW(field);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const tk::WipeAtScopeEnd wipe(text);
  const int read = length > 0 ? GetWindowTextW(field, text.data(), length + 1) : 0;
  text.resize(static_cast<std::size_t>(read));
  return ToAnsiExactly(text);
}

}  // namespace pb
