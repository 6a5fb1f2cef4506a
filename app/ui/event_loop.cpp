#include "app/ui/event_loop.h"

#include <cstdint>
#include <cstdlib>

#include "app/book/search.h"
#include "app/ui/app_state.h"
#include "app/ui/gadget_numbers.h"
#include "app/ui/password_clipboard.h"
#include "toolkit/events/event_codes.h"
#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_values.h"
#include "toolkit/windows/gadgets.h"

namespace pb {

namespace {

void OnGadgetEvent(int32_t number) {
  // Every notification of a field counts, also the program's own changes,
  // so a refusal message goes as soon as the fields are emptied.
  if (number == kLoginField || number == kPasswordField) {
    SetGadgetText(kMessageLine, "");
  } else if (number == kSearchField && HIWORD(EVENTWPARAM()) == EN_CHANGE) {
    // Only a change of the text searches: a focus change must not undo
    // the row the user has just clicked.
    SearchLogins();
  }
}

}  // namespace

void RunEventLoop() {
  for (;;) {
    const int32_t event = WAITEVENT();
    if (event == tk::kEventClose) {
      EndProgram(0);
    } else if (event == tk::kEventGadget) {
      OnGadgetEvent(EVENTNUMBER());
    } else if (event == tk::kEventTimer && static_cast<UINT_PTR>(EVENTNUMBER()) == kPasswordTimer) {
      EndPasswordLifetime(App().mainWindow);
    }
  }
}

void EndProgram(int status) {
  // The exit handlers include the wipe of a copied password.
  std::exit(status);
}

}  // namespace pb
