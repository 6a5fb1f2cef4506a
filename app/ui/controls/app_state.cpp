#include "app/ui/controls/app_state.h"

#include <span>
#include <string>

#include "app/ui/start/data_folder.h"
#include "toolkit/windows/images.h"

namespace pb {

namespace {

struct Slot {
  const char* path;
  HBITMAP Images::*image;
};

// The files' table (data\Forms.png first ... data\Ok1.bmp last) split in
// two: what the main window shows, and what only the editor shows.  Each
// part keeps the table's order, so the "FAIL" lines of failed loads come in
// that order too: the main window's at start-up, the editor's when it
// first opens.
constexpr Slot kMainWindowSlots[] = {
    {"data\\Forms.png", &Images::mainSkin},
    {"data\\min.bmp", &Images::minimise},
    {"data\\min1.bmp", &Images::minimisePressed},
    {"data\\close.bmp", &Images::close},
    {"data\\close1.bmp", &Images::closePressed},
    {"data\\add.bmp", &Images::add},
    {"data\\Add1.bmp", &Images::addPressed},
    {"data\\Edit.bmp", &Images::edit},
    {"data\\Edit1.bmp", &Images::editPressed},
    {"data\\Delete.bmp", &Images::remove},
    {"data\\Delete1.bmp", &Images::removePressed},
    {"data\\Lock.bmp", &Images::lock},
    {"data\\Lock1.bmp", &Images::lockPressed},
};
constexpr Slot kEditorSlots[] = {
    {"data\\Forms2.png", &Images::editorSkin},
    {"data\\Random.bmp", &Images::random},
    {"data\\Random1.bmp", &Images::randomPressed},
    {"data\\Ok.bmp", &Images::confirm},
    {"data\\Ok1.bmp", &Images::confirmPressed},
};

// Each picture is read as drawn for the scale in use (or the nearest larger
// one, shrunk).  GDI+ is ended after each group: the bitmaps do not need it,
// and under Wine it keeps megabytes of codecs mapped.  The first file that
// gave no picture, or an empty path.
std::string LoadGroup(std::span<const Slot> slots) {
  AppState& app = App();
  const int pictureDpi = PictureDpiFor(app.dpi);
  std::string unreadable;
  for (const Slot& slot : slots) {
    const std::string file = PictureFileAtDpi(slot.path, pictureDpi);
    app.images.*slot.image = PictureAtDpi(Load_image(file.c_str(), 0), pictureDpi, app.dpi);
    if (app.images.*slot.image == nullptr && unreadable.empty()) unreadable = file;
  }
  tk::EndImageDecoding();
  return unreadable;
}

// Whether the editor's pictures are loaded (they are at its first opening).
bool g_editorImagesLoaded = false;

}  // namespace

AppState& App() {
  static AppState state;
  return state;
}

std::string LoadImages() { return LoadGroup(kMainWindowSlots); }

void LoadEditorImages() {
  if (g_editorImagesLoaded) return;
  g_editorImagesLoaded = true;
  if (const std::string unreadable = LoadGroup(kEditorSlots); !unreadable.empty()) {
    ReportUnreadableEditorPicture(unreadable, App().mainWindow);
  }
}

// A picture that could not be read was named when it was first loaded.
void ReloadImages() {
  Images& images = App().images;
  for (const Slot& slot : kMainWindowSlots) {
    if (images.*slot.image != nullptr) DeleteObject(images.*slot.image);
  }
  static_cast<void>(LoadGroup(kMainWindowSlots));
  if (!g_editorImagesLoaded) return;
  for (const Slot& slot : kEditorSlots) {
    if (images.*slot.image != nullptr) DeleteObject(images.*slot.image);
  }
  static_cast<void>(LoadGroup(kEditorSlots));
}

}  // namespace pb
