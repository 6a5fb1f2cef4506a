#include "toolkit/windows/images.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <string_view>
#include <vector>

#include "toolkit/base/tk_string.h"
#include "toolkit/windows/simple_pictures.h"

// The few entry points of the GDI+ flat interface the loader needs,
// declared here rather than through the C++ wrapper headers, and found in
// gdiplus.dll when it is loaded.
namespace gdiplus_flat {

using Status = int;
constexpr Status kOk = 0;

struct StartupInput {
  UINT32 GdiplusVersion;
  void* DebugEventCallback;
  BOOL SuppressBackgroundThread;
  BOOL SuppressExternalCodecs;
};

using Startup = Status(WINAPI*)(ULONG_PTR* token, const StartupInput* input, void* output);
using Shutdown = void(WINAPI*)(ULONG_PTR token);
using LoadImageFromFile = Status(WINAPI*)(const WCHAR* file, void** image);
using CreateHBITMAPFromBitmap = Status(WINAPI*)(void* bitmap, HBITMAP* result,
                                                DWORD argbBackground);
using DisposeImage = Status(WINAPI*)(void* image);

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

// GDI+ while it runs: the library, its entry points and the token of its
// start-up.  Under Wine it maps the imaging codecs and their libraries,
// some megabytes that a program whose pictures are all converted no longer
// needs; so it runs only while pictures are being loaded.
class Decoder {
 public:
  // Loads and starts GDI+ unless it runs; false when it cannot.
  bool Start() {
    namespace gp = gdiplus_flat;
    if (token_ != 0) return true;
    if (library_ == nullptr) library_ = LoadLibraryA("gdiplus.dll");
    if (library_ == nullptr) return false;
    const auto startup = Entry<gp::Startup>("GdiplusStartup");
    loadImage_ = Entry<gp::LoadImageFromFile>("GdipLoadImageFromFile");
    createBitmap_ = Entry<gp::CreateHBITMAPFromBitmap>("GdipCreateHBITMAPFromBitmap");
    disposeImage_ = Entry<gp::DisposeImage>("GdipDisposeImage");
    if (startup == nullptr || loadImage_ == nullptr || createBitmap_ == nullptr ||
        disposeImage_ == nullptr) {
      return false;
    }
    const gp::StartupInput input{1, nullptr, FALSE, FALSE};
    ULONG_PTR token = 0;
    if (startup(&token, &input, nullptr) != gp::kOk) return false;
    token_ = token;
    return true;
  }

  // A bitmap of the file; 0 after a "FAIL" line when GDI+ does not run or
  // cannot decode it.
  HBITMAP Convert(const char* path, uint32_t argbBackground) const {
    const std::vector<WCHAR> wide = WidePath(path);
    void* image = nullptr;
    if (token_ == 0 || loadImage_(wide.data(), &image) != gdiplus_flat::kOk) {
      WriteFailLine();
      return nullptr;
    }
    HBITMAP bitmap = nullptr;
    createBitmap_(image, &bitmap, argbBackground);
    disposeImage_(image);
    return bitmap;
  }

  void End() {
    if (token_ != 0) {
      if (const auto shutdown = Entry<gdiplus_flat::Shutdown>("GdiplusShutdown")) shutdown(token_);
      token_ = 0;
    }
    if (library_ != nullptr) FreeLibrary(library_);
    library_ = nullptr;
  }

  bool Running() const { return token_ != 0; }

 private:
  template <typename Function>
  Function Entry(const char* name) const {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library_, name)));
  }

  HMODULE library_ = nullptr;
  ULONG_PTR token_ = 0;
  gdiplus_flat::LoadImageFromFile loadImage_ = nullptr;
  gdiplus_flat::CreateHBITMAPFromBitmap createBitmap_ = nullptr;
  gdiplus_flat::DisposeImage disposeImage_ = nullptr;
};

Decoder& TheDecoder() {
  static Decoder decoder;
  return decoder;
}

// Files larger than this go to GDI+ unread.
constexpr DWORD kMaxSimpleFile = 64u << 20;

// The file's bytes, or nothing when it cannot be read whole.
std::optional<std::vector<uint8_t>> FileBytes(const char* path) {
  const std::vector<WCHAR> wide = WidePath(path);
  const HANDLE file = CreateFileW(wide.data(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart <= kMaxSimpleFile) {
    std::vector<uint8_t> read(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    if (ReadFile(file, read.data(), static_cast<DWORD>(read.size()), &got, nullptr) &&
        got == read.size()) {
      bytes = std::move(read);
    }
  }
  CloseHandle(file);
  return bytes;
}

// A bottom-up 32-bit DIB section of the picture, the kind GDI+ makes.
HBITMAP DibOf(const tk::SimplePicture& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr) std::memcpy(bits, picture.bits.data(), picture.bits.size());
  return bitmap;
}

// A bitmap of a file the toolkit reads itself; 0 for any other file,
// which then goes to GDI+.
HBITMAP LoadSimplePicture(const char* path) {
  const std::optional<std::vector<uint8_t>> bytes = FileBytes(path);
  if (!bytes) return nullptr;
  const std::optional<tk::SimplePicture> picture = tk::ReadSimplePicture(*bytes);
  return picture ? DibOf(*picture) : nullptr;
}

}  // namespace

TK_API HBITMAP TK_CALL Load_image(const char* path, uint32_t argbBackground) try {
  // Opaque BMP and PNG files, the program's own pictures among them, need
  // no GDI+: read here they take a fraction of its time, and GDI+ is not
  // even loaded.
  if (const HBITMAP bitmap = LoadSimplePicture(path)) return bitmap;
  // A GDI+ that does not start gives one "FAIL" line for the start and one
  // for the file, as every step after it fails too.
  if (!TheDecoder().Start()) WriteFailLine();
  return TheDecoder().Convert(path, argbBackground);
} catch (...) {
  // No memory for the file's bytes or the wide path: the file cannot be
  // loaded.
  WriteFailLine();
  return nullptr;
}

namespace tk {

void EndImageDecoding() { TheDecoder().End(); }

bool ImageDecodingRunning() { return TheDecoder().Running(); }

}  // namespace tk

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
