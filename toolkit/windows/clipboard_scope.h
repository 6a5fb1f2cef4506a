#pragma once
// Scoped holds on the clipboard and on the memory blocks handed to it,
// shared by the toolkit's clipboard text and the program's password copies.

#include <cstddef>
#include <string_view>

#include "toolkit/base/win.h"

namespace tk {

// A movable global block, freed at the end of the scope unless Release()
// says the clipboard has taken it.
class GlobalBlock {
 public:
  explicit GlobalBlock(std::size_t size, UINT flags = GMEM_MOVEABLE)
      : block_(GlobalAlloc(flags, size)) {}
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

// The clipboard, opened for `owner` (may be 0) and held for one scope.
// `attempts` tries, 10 ms apart, ride out another program that holds the
// clipboard for a moment; one attempt tries once and waits for nothing.
class ClipboardScope {
 public:
  explicit ClipboardScope(HWND owner, int attempts = 1) {
    for (int attempt = 1; !open_ && attempt <= attempts; ++attempt) {
      if (attempt > 1) Sleep(kRetryPause);
      open_ = OpenClipboard(owner) != FALSE;
    }
  }
  ~ClipboardScope() {
    if (open_) CloseClipboard();
  }
  ClipboardScope(const ClipboardScope&) = delete;
  ClipboardScope& operator=(const ClipboardScope&) = delete;
  bool IsOpen() const { return open_; }

 private:
  static constexpr DWORD kRetryPause = 10;
  bool open_ = false;
};

// On a clipboard this thread holds open: hands it `text` as CF_TEXT, a
// block of its bytes and a zero byte that belongs to the clipboard
// afterwards.  The block's handle, or 0 (the block freed) when it could not
// be made or the clipboard refused it.
HANDLE SetClipboardTextData(std::string_view text);

}  // namespace tk
