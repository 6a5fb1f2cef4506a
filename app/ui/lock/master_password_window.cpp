#include "app/ui/lock/master_password_window.h"

#include <cstdint>
#include <string>

#include "app/ui/controls/app_state.h"
#include "app/ui/controls/field_text.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/controls/select_all_key.h"
#include "app/ui/start/window_identity.h"
#include "app/ui/windows/skin/skin_layout.h"
#include "app/ui/windows/skin/window_region.h"
#include "app/ui/windows/skin/window_shapes.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/events/event_stack.h"
#include "toolkit/windows/colour_table.h"
#include "toolkit/windows/fonts.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/top_window.h"

namespace pb {

namespace {

HWND g_window = nullptr;

HFONT Font(int points) {
  static const HFONT field = LOADFONT("Arial", 12, 0, 0, 1, 0, 0);
  static const HFONT label = LOADFONT("Arial", 10, 0, 0, 1, 0, 0);
  return points == 12 ? field : label;
}

HWND Field(int32_t number, const skin::Box& box) {
  // Shown as dots, like any password field.
  const HWND field = StringGadget(number, box.x, box.y, box.width, box.height, "",
                                  ES_AUTOHSCROLL | ES_PASSWORD, 0);
  SelectAllOnCtrlA(field);
  SetGadgetColor(number, skin::kPaleMint, skin::kViolet, tk::kColourModeBoth);
  return field;
}

void Label(int32_t number, const skin::Box& box, const char* text) {
  TextGadget(number, box.x, box.y, box.width + 80, box.height, text, 0);
  SetGadgetColor(number, skin::kPeriwinkle, skin::kBlack, tk::kColourModeBackground);
}

HWND Open(MasterMode mode) {
  LoadEditorImages();
  const Images& images = App().images;
  const HWND window =
      OpenWindow("", 400, 400, skin::kEditorWidth, skin::kEditorHeight, WS_POPUP | WS_VISIBLE, 0);
  GiveProgramIdentity(window);
  ApplyWindowShape(window, skin::EditorWindowShape());
  WINDOWBACKGROUNDIMAGE(window, images.editorSkin, 0);
  CENTERWINDOW(window);
  SETGADGETFONT(-1, Font(12));
  Field(kMasterField, skin::kLoginField);
  if (mode == MasterMode::kSet) Field(kMasterAgainField, skin::kPasswordField);
  SETGADGETFONT(-1, Font(10));
  Label(kMasterLabel, skin::kLoginLabel, "Master password:");
  if (mode == MasterMode::kSet) Label(kMasterAgainLabel, skin::kPasswordLabel, "Again:");
  const skin::Box& ok = skin::kConfirmButton;
  ImageGadget(kMasterOk, ok.x, ok.y, ok.width, ok.height, images.confirm, 0);
  const skin::Box& mark = skin::kCloseMark;
  TextGadget(kMasterCloseMark, mark.x, mark.y, mark.width, mark.height, "X", 0);
  SetGadgetColor(kMasterCloseMark, skin::kPeriwinkle, skin::kBlack, tk::kColourModeBoth);
  const skin::Box& line = skin::kMessageLine;
  TextGadget(kMasterMessageLine, line.x, line.y, line.width, line.height, "", 0);
  SetGadgetColor(kMasterMessageLine, skin::kPeriwinkle, skin::kRed, tk::kColourModeBoth);
  SetForegroundWindow(window);
  SetFocus(GadgetID(kMasterField));
  // Topmost comes last: from then on the window takes input.
  SETWINDOWTOP(window, 1);
  return window;
}

// Whether the press or release of `message` lies on the gadget `number`.
bool On(const MSG& message, int32_t number) {
  RECT box{};
  const HWND gadget = GadgetID(number);
  return gadget != nullptr && GetWindowRect(gadget, &box) != 0 && PtInRect(&box, message.pt) != 0;
}

// Overwrites what a field shows before it is emptied, so that the edit
// control's own buffer keeps no password either.
void EmptyField(int32_t number) {
  const HWND field = GadgetID(number);
  if (field == nullptr) return;
  const int length = GetWindowTextLengthW(field);
  SetWindowTextW(field, std::wstring(static_cast<std::size_t>(length), L' ').c_str());
  SetWindowTextW(field, L"");
}

std::string Read(int32_t number) {
  const HWND field = GadgetID(number);
  if (field == nullptr) return {};
  std::optional<std::string> text = ExactFieldText(field);
  const tk::WipeAtScopeEnd wipe(text);
  return text ? *text : std::string{};
}

// One press of OK: true when the answer closes the window.
bool Press(MasterMode mode, const MasterAnswer& answer) {
  MasterFields fields{Read(kMasterField),
                      mode == MasterMode::kSet ? Read(kMasterAgainField) : std::string{}};
  const tk::WipeAtScopeEnd wipePassword(fields.password);
  const tk::WipeAtScopeEnd wipeAgain(fields.again);
  const std::optional<std::string> message = answer(fields);
  if (!message) return true;
  EmptyField(kMasterField);
  EmptyField(kMasterAgainField);
  SetGadgetText(kMasterMessageLine, message->c_str());
  SetFocus(GadgetID(kMasterField));
  return false;
}

enum class Step { kGoOn, kAccepted, kClosed };

// What one message does to the window; the message is dispatched only
// when it is not the window's own key or press.
Step Handle(const MSG& message, MasterMode mode, const MasterAnswer& answer) {
  const bool ours = message.hwnd == g_window || IsChild(g_window, message.hwnd) != FALSE;
  if (ours && message.message == WM_KEYDOWN) {
    if (message.wParam == VK_RETURN) return Press(mode, answer) ? Step::kAccepted : Step::kGoOn;
    if (message.wParam == VK_ESCAPE) return Step::kClosed;
    if (message.wParam == VK_TAB && mode == MasterMode::kSet) {
      const bool first = GetFocus() == GadgetID(kMasterField);
      SetFocus(GadgetID(first ? kMasterAgainField : kMasterField));
      return Step::kGoOn;
    }
  }
  if (ours && message.message == WM_SYSKEYDOWN && message.wParam == VK_F4) return Step::kClosed;
  if (ours && message.message == WM_LBUTTONUP) {
    if (On(message, kMasterOk)) return Press(mode, answer) ? Step::kAccepted : Step::kGoOn;
    if (On(message, kMasterCloseMark)) return Step::kClosed;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return Step::kGoOn;
}

}  // namespace

bool AskMasterPassword(MasterMode mode, const MasterAnswer& answer) {
  g_window = Open(mode);
  Step step = Step::kGoOn;
  MSG message{};
  while (step == Step::kGoOn) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      // WM_QUIT belongs to the main loop: it is put back for it.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    step = Handle(message, mode, answer);
  }
  EmptyField(kMasterField);
  EmptyField(kMasterAgainField);
  Close_Window(g_window);
  g_window = nullptr;
  // What the toolkit's window procedure recorded of this window is no
  // event for the main loop.
  while (tk::StackTop() > 0) tk::PopEntry();
  return step == Step::kAccepted;
}

HWND MasterPasswordWindow() { return g_window; }

void SayOnMasterPasswordWindow(const char* text) {
  if (g_window == nullptr) return;
  SetGadgetText(kMasterMessageLine, text);
  UpdateWindow(g_window);
}

}  // namespace pb
