#include "toolkit/base/tk_string.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kHeader = sizeof(int32_t);

char* BlockOf(const char* text) { return const_cast<char*>(text) - kHeader; }

}  // namespace

namespace tk {

TkString MakeString(std::string_view bytes) {
  auto* block = static_cast<char*>(std::malloc(kHeader + bytes.size() + 1));
  if (block == nullptr) std::abort();  // out of memory is not survivable here
  const auto length = static_cast<int32_t>(bytes.size());
  std::memcpy(block, &length, kHeader);
  if (!bytes.empty()) std::memcpy(block + kHeader, bytes.data(), bytes.size());
  block[kHeader + bytes.size()] = '\0';
  return block + kHeader;
}

std::string TakeString(TkString text) {
  if (text == nullptr) return {};
  std::string bytes(text, static_cast<std::size_t>(STRINGLENGTH(text)));
  FREESTRING(text);
  return bytes;
}

}  // namespace tk

TK_API int32_t TK_CALL STRINGLENGTH(const char* text) {
  if (text == nullptr) return 0;
  int32_t length = 0;
  std::memcpy(&length, BlockOf(text), kHeader);
  return length;
}

TK_API void TK_CALL FREESTRING(char* text) {
  if (text != nullptr) std::free(BlockOf(text));
}
