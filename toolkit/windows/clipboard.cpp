#include "toolkit/windows/clipboard.h"

#include <cstring>
#include <string_view>

#include "toolkit/base/tk_string.h"
#include "toolkit/windows/clipboard_scope.h"

namespace {

// GMEM_MOVEABLE | GMEM_DDESHARE: the clipboard wants a movable block.
constexpr UINT kClipboardBlock = GMEM_MOVEABLE | GMEM_DDESHARE;

}  // namespace

namespace tk {

HANDLE SetClipboardTextData(std::string_view text) {
  GlobalBlock block(text.size() + 1, kClipboardBlock);
  if (block.get() == nullptr) return nullptr;
  auto* target = static_cast<char*>(GlobalLock(block.get()));
  if (target == nullptr) return nullptr;
  if (!text.empty()) std::memcpy(target, text.data(), text.size());
  target[text.size()] = '\0';
  GlobalUnlock(block.get());
  const HANDLE data = SetClipboardData(CF_TEXT, block.get());
  // Once the clipboard has taken the block, it is the clipboard's to free.
  if (data != nullptr) block.Release();
  return data;
}

}  // namespace tk

TK_API HANDLE TK_CALL SETCLIPBOARDTEXT(const char* text) {
  const tk::ClipboardScope clipboard(nullptr);
  if (!clipboard.IsOpen()) return nullptr;
  EmptyClipboard();
  return tk::SetClipboardTextData(tk::TextOf(text));
}
