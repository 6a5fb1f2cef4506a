#include "app/ui/editor_window.h"

#include <cstdint>
#include <optional>
#include <string>

#include "app/book/record_book.h"
#include "app/ui/app_state.h"
#include "app/ui/book_view.h"
#include "app/ui/field_text.h"
#include "app/ui/focus_memory.h"
#include "app/ui/gadget_numbers.h"
#include "app/ui/keyboard.h"
#include "app/ui/window_identity.h"
#include "app/ui/window_region.h"
#include "app/window_shapes.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/windows/colour_table.h"
#include "toolkit/windows/fonts.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/list_box.h"
#include "toolkit/windows/top_window.h"

namespace pb {

namespace {

constexpr int32_t kLeftOfCentre = 30;
// RESIZEWINDOW keeps a coordinate or size given as this value.
constexpr int32_t kKeep = 999999;
constexpr int kBackgroundOnly = 1;
constexpr int kBothColours = 3;
// EM_LIMITTEXT's 0: as much text as an edit control can hold.  A commit
// reads the whole text, so a long paste is taken and stored whole.
constexpr WPARAM kNoFieldTextLimit = 0;

// Said on the message line when a field shows a character that the record
// file, which holds bytes of the ANSI code page, cannot store as it is.
constexpr const char* kLoginNotStorable = "Login: unusable letter!";
constexpr const char* kPasswordNotStorable = "Password: unusable letter!";

constexpr COLORREF kPaleMint = RGB(179, 242, 214);
constexpr COLORREF kViolet = RGB(130, 4, 255);
constexpr COLORREF kPeriwinkle = RGB(174, 187, 254);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Arial italic, 12 point for the two fields, 10 point for everything else.
// Each is made once and kept: the editor opens again and again in one run,
// and a new pair of fonts each time would never be released.
HFONT FieldFont() {
  static const HFONT font = LOADFONT("Arial", 12, 0, 0, 1, 0, 0);
  return font;
}
HFONT LabelFont() {
  static const HFONT font = LOADFONT("Arial", 10, 0, 0, 1, 0, 0);
  return font;
}

void CreateEditorGadgets() {
  const Images& images = App().images;
  SETGADGETFONT(-1, FieldFont());
  // Without a limit of their own the fields would take no more than 30,000
  // characters of a paste, cutting it short without a word.
  for (const HWND field : {StringGadget(kLoginField, 30, 40, 200, 20, "", ES_AUTOHSCROLL, 0),
                           StringGadget(kPasswordField, 30, 90, 160, 20, "", ES_AUTOHSCROLL, 0)}) {
    SendMessageA(field, EM_LIMITTEXT, kNoFieldTextLimit, 0);
  }
  // The smaller font stays the default after the editor closes.
  SETGADGETFONT(-1, LabelFont());
  SetGadgetColor(kLoginField, kPaleMint, kViolet, kBothColours);
  SetGadgetColor(kPasswordField, kPaleMint, kViolet, kBothColours);
  TextGadget(kLoginLabel, 50, 18, 80, 20, "Login:", 0);
  TextGadget(kPasswordLabel, 50, 68, 80, 20, "Password:", 0);
  // Background only: the labels' text stays black.
  SetGadgetColor(kLoginLabel, kPeriwinkle, kBlack, kBackgroundOnly);
  SetGadgetColor(kPasswordLabel, kPeriwinkle, kBlack, kBackgroundOnly);
  ImageGadget(kRandomButton, 210, 87, 70, 20, images.random, 0);
  ImageGadget(kConfirmButton, 120, 150, 70, 20, images.confirm, 0);
  TextGadget(kCloseMark, 270, 15, 15, 15, "X", 0);
  SetGadgetColor(kCloseMark, kPeriwinkle, kBlack, kBothColours);
  TextGadget(kMessageLine, 40, 120, 190, 20, "", 0);
  SetGadgetColor(kMessageLine, kPeriwinkle, kRed, kBothColours);
}

// Edit mode starts from the selected row; with none both fields stay empty.
void FillFromSelectedRow() {
  const int32_t row = GetItemListBox(kLoginList);
  const std::string login = tk::TakeString(GetListBoxText(kLoginList, row));
  if (login.empty()) return;
  SetGadgetText(kLoginField, login.c_str());
  const std::optional<std::string> password = FindPassword(row);
  if (password) SetGadgetText(kPasswordField, password->c_str());
}

}  // namespace

void OpenEditor(int mode) {
  AppState& app = App();
  LoadEditorImages();
  Sleep(kButtonPause);
  app.editorOpen = 1;
  SETIMAGEGADGET(kAddButton, app.images.add);
  SETIMAGEGADGET(kEditButton, app.images.edit);
  DisableWindow(app.mainWindow, 1);
  SETWINDOWTOP(app.mainWindow, 0);
  app.editorWindow = OpenWindow("", 400, 400, 300, 200, WS_POPUP | WS_VISIBLE, 0);
  GiveProgramIdentity(app.editorWindow);
  RememberFocus(app.editorWindow, kLoginField);
  ApplyWindowShape(app.editorWindow, EditorWindowShape());
  WINDOWBACKGROUNDIMAGE(app.editorWindow, app.images.editorSkin, 0);
  // Always 30 px left of the screen centre, wherever the main window is.
  CENTERWINDOW(app.editorWindow);
  RESIZEWINDOW(app.editorWindow, WINDOWX(app.editorWindow) - kLeftOfCentre, kKeep, kKeep,
               kKeep);
  CreateEditorGadgets();
  SETWINDOWTOP(app.editorWindow, 1);
  if (mode == kEditMode) FillFromSelectedRow();
  FocusLoginField();
}

void CommitEditor(int mode) {
  const HWND loginField = GadgetID(kLoginField);
  const HWND passwordField = GadgetID(kPasswordField);
  if (GetWindowTextLengthW(loginField) == 0 || GetWindowTextLengthW(passwordField) == 0) return;
  const std::optional<std::string> login = ExactFieldText(loginField);
  const std::optional<std::string> password = ExactFieldText(passwordField);
  if (!login || !password) {
    // Both fields keep what was typed, so that the user can change it.
    SetGadgetText(kMessageLine, !login ? kLoginNotStorable : kPasswordNotStorable);
    MessageBeep(MB_ICONWARNING);
    return;
  }
  if (mode == kAddMode) {
    // A refusal shows its message and beeps.
    AddShownEntry(login->c_str(), password->c_str());
  } else if (mode == kEditMode) {
    ReplaceSelectedEntry(login->c_str(), password->c_str());
  }
  SetGadgetText(kLoginField, "");
  SetGadgetText(kPasswordField, "");
}

void CloseEditor() {
  AppState& app = App();
  // Enabled first, so that the main window can take the activation the
  // closing editor gives up, rather than another program's window.
  DisableWindow(app.mainWindow, 0);
  Close_Window(app.editorWindow);
  SETWINDOWTOP(app.mainWindow, 1);
  app.editorOpen = 0;
  SetActiveWindow(app.mainWindow);
  FocusSearchField();
}

}  // namespace pb
