#include "toolkit/windows/utf8_text.h"

#include <climits>
#include <new>

#include "toolkit/base/win.h"

namespace {

// MultiByteToWideChar over a whole text; nothing when it refuses a byte.
std::optional<std::wstring> Widen(UINT codePage, DWORD flags, std::string_view text) {
  if (text.empty()) return std::wstring{};
  if (text.size() > static_cast<std::size_t>(INT_MAX)) throw std::bad_alloc();
  const int bytes = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, flags, text.data(), bytes, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, text.data(), bytes, wide.data(), length);
  return wide;
}

}  // namespace

namespace tk {

std::optional<std::wstring> WideOfUtf8(std::string_view text) {
  return Widen(CP_UTF8, MB_ERR_INVALID_CHARS, text);
}

std::wstring WideOfAnsi(std::string_view text) { return Widen(CP_ACP, 0, text).value_or(std::wstring{}); }

std::string Utf8OfWide(std::wstring_view text) {
  if (text.empty()) return {};
  if (text.size() > static_cast<std::size_t>(INT_MAX / 4)) throw std::bad_alloc();
  const int characters = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), characters, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), characters, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace tk
