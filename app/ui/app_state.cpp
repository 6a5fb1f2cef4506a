#include "app/ui/app_state.h"

#include "toolkit/windows/images.h"

namespace pb {

AppState& App() {
  static AppState state;
  return state;
}

void LoadImages() {
  // The loading order is the order of the files' table; a failed load
  // prints its "FAIL" line in that order too.
  struct Slot {
    const char* path;
    HBITMAP Images::*image;
  };
  static constexpr Slot kSlots[] = {
      {"data\\Forms.png", &Images::mainSkin},
      {"data\\Forms2.png", &Images::editorSkin},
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
      {"data\\Random.bmp", &Images::random},
      {"data\\Random1.bmp", &Images::randomPressed},
      {"data\\Ok.bmp", &Images::confirm},
      {"data\\Ok1.bmp", &Images::confirmPressed},
  };
  Images& images = App().images;
  for (const Slot& slot : kSlots) images.*slot.image = Load_image(slot.path, 0);
}

}  // namespace pb
