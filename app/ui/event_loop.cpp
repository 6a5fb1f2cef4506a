#include "app/ui/event_loop.h"

#include <cstdint>
#include <cstdlib>

#include "app/book/search.h"
#include "app/ui/app_state.h"
#include "app/ui/gadget_numbers.h"
#include "app/ui/password_clipboard.h"
#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_values.h"
#include "toolkit/windows/gadgets.h"

namespace pb {

namespace {

constexpr int32_t kCloseRequest = 2051;
constexpr int32_t kGadgetEvent = 1025;
constexpr int32_t kTimerEvent = 16385;

void OnGadgetEvent(int32_t number) {
  // Every notification of a field counts, also the program's own changes,
  // so a refusal message goes as soon as the fields are emptied.
  if (number == kLoginField || number == kPasswordField) {
    SetGadgetText(kMessageLine, "");
  } else if (number == kSearchField) {
    SearchLogins();
  }
}

}  // namespace

void RunEventLoop() {
  for (;;) {
    const int32_t event = WAITEVENT();
    if (event == kCloseRequest) {
      EndProgram(0);
    } else if (event == kGadgetEvent) {
      OnGadgetEvent(EVENTNUMBER());
    } else if (event == kTimerEvent && static_cast<UINT_PTR>(EVENTNUMBER()) == kPasswordTimer) {
      EndPasswordLifetime(App().mainWindow);
    }
  }
}

void EndProgram(int status) {
  // The exit handlers include the wipe of a copied password.
  std::exit(status);
}

}  // namespace pb
