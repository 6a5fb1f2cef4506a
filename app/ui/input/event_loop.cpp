#include "app/ui/input/event_loop.h"

#include <cstdint>

#include "app/ui/input/input_routing.h"
#include "app/ui/windows/program_end.h"
#include "toolkit/base/handle_value.h"
#include "toolkit/events/event_codes.h"
#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_values.h"

namespace pb {

namespace {

// A control's notification goes to its window's input handler.
void OnGadgetEvent() {
  const HWND control = tk::WindowOfValue(EVENTHWND());
  RouteInput(MSG{control, WM_COMMAND, static_cast<WPARAM>(static_cast<UINT>(EVENTWPARAM())),
                 reinterpret_cast<LPARAM>(control), 0, {}});
}

}  // namespace

void RunEventLoop() {
  for (;;) {
    const int32_t event = WAITEVENT();
    if (event == tk::kEventClose) {
      CloseProgram();
    } else if (event == tk::kEventGadget) {
      OnGadgetEvent();
    }
  }
}

}  // namespace pb
