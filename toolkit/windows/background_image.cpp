#include "toolkit/windows/background_image.h"

#include <algorithm>
#include <new>
#include <vector>

#include "toolkit/base/lasting.h"

namespace tk {
namespace {

struct Background {
  HWND window;
  HBITMAP image;
  bool owned;
};

// One entry per window with a picture: a handful at a time, each dropped
// when its window goes.
constinit Lasting<std::vector<Background>> g_backgrounds;

std::vector<Background>& Backgrounds() { return *g_backgrounds; }

std::vector<Background>::iterator Find(HWND window) {
  return std::find_if(Backgrounds().begin(), Backgrounds().end(),
                      [window](const Background& b) { return b.window == window; });
}

void Release(const Background& background) {
  if (background.owned) DeleteObject(background.image);
}

// The left (top) edge of the tile that holds `edge`: tiles start at every
// multiple of `size`, also left of and above the client area.
int TileStart(int edge, int size) {
  const int tiles = edge / size;
  return (edge % size < 0 ? tiles - 1 : tiles) * size;
}

// Selects a bitmap into a memory DC made for it, for one paint.
class BitmapDC {
 public:
  BitmapDC(HDC target, HBITMAP image)
      : dc_(CreateCompatibleDC(target)), previous_(dc_ ? SelectObject(dc_, image) : nullptr) {}
  ~BitmapDC() {
    if (previous_ != nullptr) SelectObject(dc_, previous_);
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  BitmapDC(const BitmapDC&) = delete;
  BitmapDC& operator=(const BitmapDC&) = delete;
  // False when the bitmap could not be selected (no bitmap, or one that a
  // DC elsewhere holds).
  bool Ready() const { return previous_ != nullptr; }
  HDC get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace

bool SetBackgroundImage(HWND window, HBITMAP image, bool owned) {
  const auto found = Find(window);
  if (found == Backgrounds().end()) {
    try {
      Backgrounds().push_back(Background{window, image, owned});
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  if (found->image != image) Release(*found);
  *found = Background{window, image, owned};
  return true;
}

void DropBackgroundImage(HWND window) {
  const auto found = Find(window);
  if (found == Backgrounds().end()) return;
  Release(*found);
  Backgrounds().erase(found);
}

bool PaintBackgroundImage(HWND window, HDC dc) {
  const auto found = Find(window);
  if (found == Backgrounds().end() || GetObjectType(found->image) != OBJ_BITMAP) return false;
  BITMAP size{};
  GetObjectA(found->image, sizeof(size), &size);
  if (size.bmWidth <= 0 || size.bmHeight <= 0) return false;
  const BitmapDC picture(dc, found->image);
  if (!picture.Ready()) return false;
  // Tiled from the client origin, as a pattern brush with the default
  // brush origin tiles it; only the tiles the clip box touches are drawn.
  RECT box{};
  GetClipBox(dc, &box);
  for (int y = TileStart(box.top, size.bmHeight); y < box.bottom; y += size.bmHeight) {
    for (int x = TileStart(box.left, size.bmWidth); x < box.right; x += size.bmWidth) {
      BitBlt(dc, x, y, size.bmWidth, size.bmHeight, picture.get(), 0, 0, SRCCOPY);
    }
  }
  return true;
}

}  // namespace tk
