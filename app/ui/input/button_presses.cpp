#include "app/ui/input/button_presses.h"

#include "app/book/password_generator.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/view/book_view.h"
#include "app/ui/view/delete_question.h"
#include "app/ui/windows/editor_window.h"
#include "toolkit/windows/gadgets.h"

namespace pb {

void PressAddButton() {
  SETIMAGEGADGET(kAddButton, App().images.addPressed);
  OpenEditor(kAddMode);
}

void PressEditButton() {
  SETIMAGEGADGET(kEditButton, App().images.editPressed);
  OpenEditor(kEditMode);
}

void PressDeleteButton() {
  SETIMAGEGADGET(kDeleteButton, App().images.removePressed);
  DeleteSelectedEntry();
}

void PressDeleteKey() {
  const Images& images = App().images;
  SETIMAGEGADGET(kDeleteButton, images.removePressed);
  DeleteSelectedEntryAsked();
  // The key's release went to the question.
  SETIMAGEGADGET(kDeleteButton, images.remove);
}

void PressRandomButton() {
  SETIMAGEGADGET(kRandomButton, App().images.randomPressed);
  SetGadgetText(kPasswordField, GeneratePassword().c_str());
  // A new password is the user's edit of a field.
  SetGadgetText(kMessageLine, "");
}

void ShowButtonsUp() {
  const Images& images = App().images;
  SETIMAGEGADGET(kAddButton, images.add);
  SETIMAGEGADGET(kEditButton, images.edit);
  SETIMAGEGADGET(kDeleteButton, images.remove);
  SETIMAGEGADGET(kRandomButton, images.random);
  SETIMAGEGADGET(kConfirmButton, images.confirm);
}

}  // namespace pb
