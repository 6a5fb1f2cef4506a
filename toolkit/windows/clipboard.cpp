#include "toolkit/windows/clipboard.h"

#include <cstring>
#include <string_view>

#include "toolkit/base/tk_string.h"

namespace {

// GMEM_MOVEABLE | GMEM_DDESHARE: the clipboard wants a movable block.
constexpr UINT kClipboardBlock = GMEM_MOVEABLE | GMEM_DDESHARE;

// A global block that is freed unless it is handed over.
class GlobalBlock {
 public:
  explicit GlobalBlock(std::size_t size) : block_(GlobalAlloc(kClipboardBlock, size)) {}
  ~GlobalBlock() {
    if (block_ != nullptr) GlobalFree(block_);
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  HGLOBAL get() const { return block_; }
  void Release() { block_ = nullptr; }

 private:
  HGLOBAL block_;
};

// The clipboard, held for the one call.
class OpenedClipboard {
 public:
  OpenedClipboard() : open_(OpenClipboard(nullptr) != FALSE) {}
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_;
};

}  // namespace

TK_API HANDLE TK_CALL SETCLIPBOARDTEXT(const char* text) {
  const std::string_view bytes = tk::TextOf(text);
  GlobalBlock block(bytes.size() + 1);
  if (block.get() == nullptr) return nullptr;
  const OpenedClipboard clipboard;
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
