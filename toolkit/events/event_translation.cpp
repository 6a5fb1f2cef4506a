#include "toolkit/events/event_translation.h"

#include "toolkit/events/event_codes.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/gadget_keys.h"
#include "toolkit/events/notifications.h"
#include "toolkit/windows/gadget_registry.h"

namespace tk {
namespace {

int32_t Code(uint32_t message) { return static_cast<int32_t>(message); }

// Window, key flags and cursor position of a mouse message.
void SetMouseFields(const StackEntry& entry) {
  EventValues& values = Events();
  values.window = HandleValue(entry.window);
  values.key = static_cast<int32_t>(entry.wParam);
  values.mouseX = LowWord(static_cast<uint32_t>(entry.lParam));
  values.mouseY = HighWord(static_cast<uint32_t>(entry.lParam));
}

// Message 1029 re-sends a button press with lParam -1 and the number to
// report in wParam.
int32_t ButtonDown(const StackEntry& entry) {
  SetMouseFields(entry);
  if (entry.lParam == -1) {
    Events().number = static_cast<int32_t>(entry.wParam);
  }
  return Code(entry.message);
}

// The wheel reports its own code: the signed delta (a multiple of
// WHEEL_DELTA per notch, positive away from the user) in EVENTNUMBER, the
// key flags in EVENTKEY, and the cursor in the window's client coordinates
// as every button event has it; the message itself carries screen ones.
int32_t Wheel(const StackEntry& entry) {
  EventValues& values = Events();
  values.window = HandleValue(entry.window);
  values.key = LowWord(entry.wParam);
  values.number = static_cast<int16_t>(HighWord(entry.wParam));
  POINT cursor{static_cast<int16_t>(LowWord(static_cast<uint32_t>(entry.lParam))),
               static_cast<int16_t>(HighWord(static_cast<uint32_t>(entry.lParam)))};
  ScreenToClient(entry.window, &cursor);
  values.mouseX = cursor.x;
  values.mouseY = cursor.y;
  return kEventWheel;
}

// A key pressed in a gadget (or in a control inside one, such as a combo
// box's field): the gadget's number, the key, the control that had it.
int32_t GadgetKey(const StackEntry& entry) {
  EventValues& values = Events();
  HWND control = WindowOfValue(entry.lParam);
  values.window = entry.lParam;
  values.key = LowWord(entry.wParam);
  int32_t number = ID_In_Number(control);
  while (number == 0 && (control = GetParent(control)) != nullptr && control != entry.window) {
    number = ID_In_Number(control);
  }
  values.number = number;
  return kEventGadgetKey;
}

int32_t Command(const StackEntry& entry) {
  EventValues& values = Events();
  values.number = LowWord(entry.wParam);
  if (entry.lParam == 0) {
    // A menu item or an accelerator.
    values.window = HandleValue(entry.window);
    return kEventMenu;
  }
  values.numberToolbar = values.number;
  values.notification = HighWord(entry.wParam);
  values.window = entry.lParam;
  return kEventGadget;
}

}  // namespace

int32_t TranslateEntry(const StackEntry& entry) {
  EventValues& values = Events();
  switch (entry.message) {
    case WM_CLOSE:
      values.window = HandleValue(entry.window);
      return kEventClose;
    case WM_SIZE:
      values.window = HandleValue(entry.window);
      return kEventSize;
    case WM_ACTIVATE:
      if (LowWord(entry.wParam) != WA_CLICKACTIVE) {
        return 0;
      }
      values.window = HandleValue(entry.window);
      return kEventClickActivate;
    case WM_COMMAND:
      return Command(entry);
    case WM_KEYDOWN:
      values.window = HandleValue(entry.window);
      values.key = LowWord(entry.wParam);
      return kEventKeyDown;
    case WM_KEYUP:
      // The released key goes to EVENTNUMBER; EVENTKEY keeps the last press.
      values.window = HandleValue(entry.window);
      values.number = LowWord(entry.wParam);
      return kEventKeyUp;
    case WM_MOUSEMOVE:
      SetMouseFields(entry);
      return kEventMouseMove;
    case WM_MOUSEWHEEL:
      return Wheel(entry);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return ButtonDown(entry);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      SetMouseFields(entry);
      return Code(entry.message);
    case WM_HSCROLL:
    case WM_VSCROLL:
      values.number = LowWord(entry.wParam);
      values.window = entry.lParam;
      return Code(entry.message);
    case WM_TIMER:
      values.window = HandleValue(entry.window);
      values.number = static_cast<int32_t>(entry.wParam);
      return kEventTimer;
    case WM_NOTIFY:
      return TranslateNotifyEntry(entry);
    case WM_PARENTNOTIFY:
      return TranslateParentNotifyEntry(entry);
    case WM_VKEYTOITEM:
      values.key = LowWord(entry.wParam);
      values.number = ID_In_Number(reinterpret_cast<HWND>(static_cast<intptr_t>(entry.lParam)));
      return kEventGadget;
    case WM_PAINT:
      return kEventPaint;
    case kGadgetKeyEntry:
      return GadgetKey(entry);
    default:
      // The other recorded messages report their own number (so a left
      // double click gives 515, the code of a mouse move).
      return Code(entry.message);
  }
}

}  // namespace tk
