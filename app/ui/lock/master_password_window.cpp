#include "app/ui/lock/master_password_window.h"

#include <cstdint>
#include <string>

#include "app/ui/controls/app_state.h"
#include "app/ui/controls/field_text.h"
#include "app/ui/controls/focus_memory.h"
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

// Posted to the window: the user has brought the program to the front.
constexpr UINT kComeForwardMessage = WM_APP + 21;

// The skin's frame around the editor's second field, with its shadow: the
// unlock window, which has no second field, paints the card over it.
constexpr skin::Box kSecondFieldFrame{27, 85, 170, 34};

HWND g_window = nullptr;
MasterMode g_mode = MasterMode::kUnlock;
bool g_cancelled = false;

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

void CreateGadgets(MasterMode mode) {
  const Images& images = App().images;
  SETGADGETFONT(-1, Font(12));
  Field(kMasterField, skin::kLoginField);
  if (mode == MasterMode::kSet) Field(kMasterAgainField, skin::kPasswordField);
  SETGADGETFONT(-1, Font(10));
  Label(kMasterLabel, skin::kLoginLabel, "Master password:");
  if (mode == MasterMode::kSet) {
    Label(kMasterAgainLabel, skin::kPasswordLabel, "Again:");
  } else {
    const skin::Box& blank = kSecondFieldFrame;
    TextGadget(kMasterBlank, blank.x, blank.y, blank.width, blank.height, "", 0);
    SetGadgetColor(kMasterBlank, skin::kPeriwinkle, skin::kBlack, tk::kColourModeBackground);
  }
  const skin::Box& ok = skin::kConfirmButton;
  ImageGadget(kMasterOk, ok.x, ok.y, ok.width, ok.height, images.confirm, 0);
  const skin::Box& mark = skin::kCloseMark;
  TextGadget(kMasterCloseMark, mark.x, mark.y, mark.width, mark.height, "X", 0);
  SetGadgetColor(kMasterCloseMark, skin::kPeriwinkle, skin::kBlack, tk::kColourModeBoth);
  const skin::Box& line = skin::kMessageLine;
  TextGadget(kMasterMessageLine, line.x, line.y, line.width, line.height, "", 0);
  SetGadgetColor(kMasterMessageLine, skin::kPeriwinkle, skin::kRed, tk::kColourModeBoth);
}

// Topmost without being activated: shown where it can be seen, the
// keyboard left where the user has it.
void MakeTopmostQuietly(HWND window) {
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The unlock window takes the main window's place: the main window is
// hidden and, as under the editor, disabled.  Hidden only once the unlock
// window shows, so that an active main window hands the activation to it,
// not to another program.
void StandInForMainWindow() {
  if (g_mode != MasterMode::kUnlock) return;
  const HWND main = App().mainWindow;
  DisableWindow(main, 1);
  HideWindow(main, 1);
}

void ComeForward() {
  const HWND window = g_window;
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  // Topmost comes last: from then on the window takes input.
  SETWINDOWTOP(window, 1);
  if (IsChild(window, GetFocus()) == FALSE) SetFocus(GadgetID(kMasterField));
  StandInForMainWindow();
}

HWND Open(MasterMode mode, MasterShow show) {
  LoadEditorImages();
  const HWND main = App().mainWindow;
  const HWND window =
      OpenWindow("", 400, 400, skin::kEditorWidth, skin::kEditorHeight, WS_POPUP, 0);
  g_window = window;
  g_mode = mode;
  g_cancelled = false;
  GiveProgramIdentity(window);
  if (mode == MasterMode::kSet) {
    // Owned by the main window, which it disables as the editor does: it
    // stays above it, and a click on the main window does nothing.
    SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(main));
    DisableWindow(main, 1);
  }
  ApplyWindowShape(window, skin::EditorWindowShape());
  WINDOWBACKGROUNDIMAGE(window, App().images.editorSkin, 0);
  CENTERWINDOW(window);
  CreateGadgets(mode);
  // Each activation puts the caret back in the field that had it.
  RememberFocus(window, kMasterField);
  if (show == MasterShow::kInFront) {
    ComeForward();
  } else if (IsIconic(main) == FALSE) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    MakeTopmostQuietly(window);
    StandInForMainWindow();
  }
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
  if (field == nullptr || IsChild(g_window, field) == FALSE) return;
  const int length = GetWindowTextLengthW(field);
  SetWindowTextW(field, std::wstring(static_cast<std::size_t>(length), L' ').c_str());
  SetWindowTextW(field, L"");
}

// The field's text in the code page; nothing when it holds a letter the
// code page lacks.  A field the window does not have reads as empty.
std::optional<std::string> Read(int32_t number) {
  const HWND field = GadgetID(number);
  if (field == nullptr || IsChild(g_window, field) == FALSE) return std::string{};
  return ExactFieldText(field);
}

// Refuses the press: the fields emptied, the message on its line, the
// caret back in the first field.
void Refuse(const std::string& message) {
  EmptyField(kMasterField);
  EmptyField(kMasterAgainField);
  SetGadgetText(kMasterMessageLine, message.c_str());
  SetFocus(GadgetID(kMasterField));
}

// One press of OK: true when the answer closes the window.
bool Press(const MasterAnswer& answer) {
  std::optional<std::string> password = Read(kMasterField);
  std::optional<std::string> again = Read(kMasterAgainField);
  const tk::WipeAtScopeEnd wipeRead(password);
  const tk::WipeAtScopeEnd wipeReadAgain(again);
  // A letter the code page lacks would be stored as another one, or read
  // as nothing: never a master password.
  if (!password || !again) {
    Refuse(kMasterPasswordNotStorable);
    return false;
  }
  MasterFields fields{*password, *again};
  const tk::WipeAtScopeEnd wipePassword(fields.password);
  const tk::WipeAtScopeEnd wipeAgain(fields.again);
  const std::optional<std::string> message = answer(fields);
  if (!message) return true;
  Refuse(*message);
  return false;
}

enum class Step { kGoOn, kAccepted, kClosed };

// What one message does to the window; the message is dispatched only
// when it is not the window's own key or press.
Step Handle(const MSG& message, MasterMode mode, const MasterAnswer& answer) {
  const bool ours = message.hwnd == g_window || IsChild(g_window, message.hwnd) != FALSE;
  if (message.hwnd == g_window && message.message == kComeForwardMessage) {
    ComeForward();
    return Step::kGoOn;
  }
  if (ours && message.message == WM_KEYDOWN) {
    if (message.wParam == VK_RETURN) return Press(answer) ? Step::kAccepted : Step::kGoOn;
    if (message.wParam == VK_ESCAPE) return Step::kClosed;
    if (message.wParam == VK_TAB && mode == MasterMode::kSet) {
      const bool first = GetFocus() == GadgetID(kMasterField);
      SetFocus(GadgetID(first ? kMasterAgainField : kMasterField));
      return Step::kGoOn;
    }
  }
  if (ours && message.message == WM_SYSKEYDOWN && message.wParam == VK_F4) return Step::kClosed;
  if (ours && message.message == WM_LBUTTONUP) {
    if (On(message, kMasterOk)) return Press(answer) ? Step::kAccepted : Step::kGoOn;
    if (On(message, kMasterCloseMark)) return Step::kClosed;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return Step::kGoOn;
}

}  // namespace

bool AskMasterPassword(MasterMode mode, const MasterAnswer& answer, MasterShow show) {
  const HWND window = Open(mode, show);
  Step step = Step::kGoOn;
  MSG message{};
  while (step == Step::kGoOn && !g_cancelled) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      // WM_QUIT belongs to the main loop: it is put back for it.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    step = Handle(message, mode, answer);
  }
  if (g_cancelled) step = Step::kClosed;
  EmptyField(kMasterField);
  EmptyField(kMasterAgainField);
  // Enabled first, so that the main window can take the activation the
  // closing window gives up, rather than another program's window.
  DisableWindow(App().mainWindow, 0);
  g_window = nullptr;
  Close_Window(window);
  // What the toolkit's window procedure recorded of this window is no
  // event for the main loop.
  while (tk::StackTop() > 0) tk::PopEntry();
  return step == Step::kAccepted;
}

void CallMasterPasswordForward() {
  if (g_window != nullptr) PostMessageA(g_window, kComeForwardMessage, 0, 0);
}

bool CancelSettingMasterPassword() {
  if (g_window == nullptr || g_mode != MasterMode::kSet) return false;
  g_cancelled = true;
  return true;
}

void SayOnMasterPasswordWindow(const char* text) {
  if (g_window == nullptr) return;
  SetGadgetText(kMasterMessageLine, text);
  UpdateWindow(g_window);
}

}  // namespace pb
