#include "toolkit/base/tk_string.h"

#include <cstring>
#include <new>
#include <unordered_set>

#include "toolkit/base/lasting.h"
#include "toolkit/base/secret_wipe.h"

namespace {

constexpr std::size_t kHeader = sizeof(int32_t);

// What MakeString hands out when there is no memory for a new string: an
// empty string (length 0, then the zero byte) shared by all such results
// and never freed.
alignas(int32_t) constinit char g_emptyBlock[kHeader + 1] = {};

char* BlockOf(const char* text) { return const_cast<char*>(text) - kHeader; }

// The strings handed out and not yet freed: FREESTRING and STRINGLENGTH
// look here before they touch a block, so that a second free, or a pointer
// the toolkit never made, is refused instead of corrupting the heap.  Made
// at first use and kept while the toolkit is loaded.
constinit tk::Lasting<std::unordered_set<const char*>> g_handedOut;

bool IsHandedOut(const char* text) { return text != nullptr && g_handedOut->count(text) == 1; }

}  // namespace

namespace tk {

TkString MakeString(std::string_view bytes) {
  // A length that does not fit the 32-bit header cannot be stored either.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX) - kHeader - 1) return g_emptyBlock + kHeader;
  auto* block = static_cast<char*>(::operator new(kHeader + bytes.size() + 1, std::nothrow));
  if (block == nullptr) return g_emptyBlock + kHeader;
  const auto length = static_cast<int32_t>(bytes.size());
  std::memcpy(block, &length, kHeader);
  if (!bytes.empty()) std::memcpy(block + kHeader, bytes.data(), bytes.size());
  block[kHeader + bytes.size()] = '\0';
  try {
    g_handedOut->insert(block + kHeader);
  } catch (...) {
    // No memory to list it: a string FREESTRING would refuse must not go out.
    ::operator delete(block);
    return g_emptyBlock + kHeader;
  }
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
  if (!IsHandedOut(text)) return 0;
  int32_t length = 0;
  std::memcpy(&length, BlockOf(text), kHeader);
  return length;
}

TK_API void TK_CALL FREESTRING(char* text) {
  // The shared empty string is never listed: it is refused like the rest.
  if (!IsHandedOut(text)) return;
  g_handedOut->erase(text);
  // The string may have carried a password out of a list or a field.
  tk::WipeBytes(BlockOf(text), kHeader + static_cast<std::size_t>(STRINGLENGTH(text)) + 1);
  ::operator delete(BlockOf(text));
}
