#include "toolkit/windows/images.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "toolkit/base/tk_string.h"

// The few entry points of the GDI+ flat interface the loader needs,
// declared here rather than through the C++ wrapper headers.
namespace gdiplus_flat {

using Status = int;
constexpr Status kOk = 0;

struct StartupInput {
  UINT32 GdiplusVersion;
  void* DebugEventCallback;
  BOOL SuppressBackgroundThread;
  BOOL SuppressExternalCodecs;
};

extern "C" {
Status WINAPI GdiplusStartup(ULONG_PTR* token, const StartupInput* input, void* output);
Status WINAPI GdipLoadImageFromFile(const WCHAR* file, void** image);
Status WINAPI GdipCreateHBITMAPFromBitmap(void* bitmap, HBITMAP* result, DWORD argbBackground);
Status WINAPI GdipDisposeImage(void* image);
}

}  // namespace gdiplus_flat

namespace {

// One console line, written straight to the standard output handle so
// that the bytes are exactly these (a program without a console has no
// such handle and shows nothing).
void WriteFailLine() {
  constexpr std::string_view kLine = "FAIL\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), kLine.data(), static_cast<DWORD>(kLine.size()),
            &written, nullptr);
}

std::vector<WCHAR> WidePath(const char* path) {
  const std::string_view text = tk::TextOf(path);
  std::vector<WCHAR> wide(text.size() + 1, L'\0');
  const std::string zeroTerminated(text);
  MultiByteToWideChar(CP_ACP, 0, zeroTerminated.c_str(), -1, wide.data(),
                      static_cast<int>(wide.size()));
  return wide;
}

BITMAP DescriptionOf(HBITMAP image) {
  BITMAP description;
  std::memset(&description, 0, sizeof(description));
  // GetObjectA would fill the same bytes with a brush's or a pen's
  // description; only a bitmap has a size.
  if (GetObjectType(image) == OBJ_BITMAP) GetObjectA(image, sizeof(description), &description);
  return description;
}

}  // namespace

TK_API HBITMAP TK_CALL Load_image(const char* path, uint32_t argbBackground) try {
  namespace gp = gdiplus_flat;
  // Every call starts GDI+ with a token of its own and never shuts it
  // down: bitmaps made here outlive the call.
  const gp::StartupInput input{1, nullptr, FALSE, FALSE};
  ULONG_PTR token = 0;
  if (gp::GdiplusStartup(&token, &input, nullptr) != gp::kOk) WriteFailLine();
  // Started GDI+ must stay loaded: GdiplusShutdown may not be called from a
  // DllMain, so the toolkit DLL could not shut it down when it is unloaded.
  // Pinned, gdiplus.dll (and its thread) stays until the process ends.
  HMODULE gdiplus = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, "gdiplus.dll", &gdiplus);

  const std::vector<WCHAR> wide = WidePath(path);
  void* image = nullptr;
  if (gp::GdipLoadImageFromFile(wide.data(), &image) != gp::kOk) WriteFailLine();

  HBITMAP bitmap = nullptr;
  gp::GdipCreateHBITMAPFromBitmap(image, &bitmap, argbBackground);
  gp::GdipDisposeImage(image);
  return bitmap;
} catch (...) {
  // No memory for the wide path: the file cannot be loaded.
  WriteFailLine();
  return nullptr;
}

TK_API int32_t TK_CALL image_WIDTH(HBITMAP image) {
  return static_cast<int32_t>(DescriptionOf(image).bmWidth);
}

TK_API int32_t TK_CALL image_height(HBITMAP image) {
  return static_cast<int32_t>(DescriptionOf(image).bmHeight);
}

TK_API HANDLE TK_CALL Resize_image(HANDLE image, int32_t width, int32_t height,
                                   uint32_t type) {
  return CopyImage(image, type, width, height, LR_COPYDELETEORG);
}

TK_API HANDLE TK_CALL COPY_image(HANDLE image) {
  return CopyImage(image, IMAGE_BITMAP, 0, 0, LR_COPYRETURNORG);
}
