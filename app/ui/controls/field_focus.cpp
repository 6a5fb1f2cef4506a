#include "app/ui/controls/field_focus.h"

#include "app/ui/controls/gadget_numbers.h"
#include "toolkit/base/win.h"
#include "toolkit/windows/gadget_registry.h"

namespace pb {

void FocusField(int32_t number) {
  const HWND field = GadgetID(number);
  SetFocus(field);
  SendMessageA(field, EM_SETSEL, 0, -1);
}

void FocusSearchField() { FocusField(kSearchField); }

void FocusLoginField() { FocusField(kLoginField); }

}  // namespace pb
