#include "toolkit/events/event_values.h"

namespace tk {

EventValues& Events() {
  static EventValues values;
  return values;
}

}  // namespace tk

TK_API int32_t TK_CALL EVENTNUMBER() { return tk::Events().number; }
TK_API int32_t TK_CALL EVENTNUMBERTOOLBAR() { return tk::Events().numberToolbar; }
TK_API int32_t TK_CALL MOUSEX() { return tk::Events().mouseX; }
TK_API int32_t TK_CALL MOUSEY() { return tk::Events().mouseY; }
TK_API int32_t TK_CALL SIZEX() { return tk::Events().sizeX; }
TK_API int32_t TK_CALL SIZEY() { return tk::Events().sizeY; }
TK_API int32_t TK_CALL EVENTHWND() { return tk::Events().window; }
TK_API int32_t TK_CALL EVENTKEY() { return tk::Events().key; }
TK_API int32_t TK_CALL EVENTWPARAM() { return tk::Events().wParam; }
TK_API int32_t TK_CALL EVENTLPARAM() { return tk::Events().lParam; }
TK_API int32_t TK_CALL EVENTNOTIFICATION() { return tk::Events().notification; }
