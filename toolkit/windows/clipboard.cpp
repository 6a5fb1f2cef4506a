#include "toolkit/windows/clipboard.h"

#include <cstring>
#include <string_view>

#include "toolkit/base/tk_string.h"
#include "toolkit/windows/clipboard_scope.h"

namespace {

// GMEM_MOVEABLE | GMEM_DDESHARE: the clipboard wants a movable block.
constexpr UINT kClipboardBlock = GMEM_MOVEABLE | GMEM_DDESHARE;

}  // namespace

TK_API HANDLE TK_CALL SETCLIPBOARDTEXT(const char* text) {
  const std::string_view bytes = tk::TextOf(text);
  tk::GlobalBlock block(bytes.size() + 1, kClipboardBlock);
  if (block.get() == nullptr) return nullptr;
  const tk::ClipboardScope clipboard(nullptr);
  if (!clipboard.IsOpen()) return nullptr;
  EmptyClipboard();
  auto* target = static_cast<char*>(GlobalLock(block.get()));
  if (target == nullptr) return nullptr;
  if (!bytes.empty()) std::memcpy(target, bytes.data(), bytes.size());
  target[bytes.size()] = '\0';
  GlobalUnlock(block.get());
  const HANDLE data = SetClipboardData(CF_TEXT, block.get());
  // Once the clipboard has taken the block, it is the clipboard's to free.
  if (data != nullptr) block.Release();
  return data;
}
