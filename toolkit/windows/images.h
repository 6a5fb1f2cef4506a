#pragma once
// Pictures as Win32 bitmaps: loading image files, their size, stretching and
// copying.  Opaque BMP and PNG files are read by the toolkit itself (see
// simple_pictures.h), every other file through GDI+: gdiplus.dll and the
// codecs it maps are loaded and started by the first Load_image that needs
// them and kept until tk::EndImageDecoding.  The bitmaps are plain GDI
// bitmaps and outlive GDI+.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// A bitmap of the image file at `path` (ANSI), transparent parts filled
// with the ARGB `argbBackground`; 0 on failure (no memory for the path
// included), after a "FAIL" line on standard output for each failed step.
// The caller owns the bitmap.
TK_API HBITMAP TK_CALL Load_image(const char* path, uint32_t argbBackground);
// Width / height in pixels of a bitmap; 0 for anything that is not one.
TK_API int32_t TK_CALL image_WIDTH(HBITMAP image);
TK_API int32_t TK_CALL image_height(HBITMAP image);
// A copy of `image` stretched to width x height (`type` IMAGE_BITMAP,
// IMAGE_ICON or IMAGE_CURSOR); `image` itself is deleted; 0 on failure.
TK_API HANDLE TK_CALL Resize_image(HANDLE image, int32_t width, int32_t height,
                                   uint32_t type);
// `image` itself when it already has the copy's size and format, else a
// new copy; 0 on failure.
TK_API HANDLE TK_CALL COPY_image(HANDLE image);

namespace tk {

// Shuts GDI+ down and unloads it, once the pictures wanted for now are
// bitmaps; the next Load_image starts it again.  Nothing when it is not
// running.
void EndImageDecoding();
// True while GDI+ runs (between a Load_image and EndImageDecoding).
bool ImageDecodingRunning();

}  // namespace tk
