#include "app/ui/windows/editor_window.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/book/record_book.h"
#include "app/ui/clipboard/password_field_copy.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/controls/close_mark.h"
#include "app/ui/controls/control_names.h"
#include "app/ui/controls/field_focus.h"
#include "app/ui/controls/field_text.h"
#include "app/ui/controls/focus_memory.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/controls/program_front.h"
#include "app/ui/controls/select_all_key.h"
#include "app/ui/start/window_identity.h"
#include "app/ui/view/book_view.h"
#include "app/ui/windows/skin/display_scale.h"
#include "app/ui/windows/skin/skin_layout.h"
#include "app/ui/windows/skin/skin_scale.h"
#include "app/ui/windows/skin/window_region.h"
#include "app/ui/windows/skin/window_shapes.h"
#include "toolkit/base/secret_wipe.h"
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
// EM_LIMITTEXT's 0: as much text as an edit control can hold.  A commit
// reads the whole text, so a long paste is taken and stored whole.
constexpr WPARAM kNoFieldTextLimit = 0;

// Said on the message line when a field shows a character that the record
// file, which holds bytes of the ANSI code page, cannot store as it is.
constexpr const char* kLoginNotStorable = "Login: unusable letter!";
constexpr const char* kPasswordNotStorable = "Password: unusable letter!";

// Arial italic, 12 point for the two fields, 10 point for everything else,
// at the display scale.  Each is made once per scale and kept: the editor
// opens again and again in one run, and a new pair of fonts each time would
// never be released.
HFONT FieldFont() {
  static std::map<int, HFONT> fonts;
  HFONT& font = fonts[App().dpi];
  if (font == nullptr) font = ArialItalicAtDpi(12, App().dpi);
  return font;
}
HFONT LabelFont() {
  static std::map<int, HFONT> fonts;
  HFONT& font = fonts[App().dpi];
  if (font == nullptr) font = ArialItalicAtDpi(10, App().dpi);
  return font;
}

// The editor's gadgets at their places in the skin (skin_layout.h), at the
// display scale.
HWND PlaceField(int32_t number, const skin::Box& place) {
  const skin::Box box = skin::Scaled(place, App().dpi);
  return StringGadget(number, box.x, box.y, box.width, box.height, "", ES_AUTOHSCROLL, 0);
}
HWND PlaceText(int32_t number, const skin::Box& place, const char* text) {
  const skin::Box box = skin::Scaled(place, App().dpi);
  return TextGadget(number, box.x, box.y, box.width, box.height, text, 0);
}
HWND PlaceImage(int32_t number, const skin::Box& place, HBITMAP image, const char* name) {
  const skin::Box box = skin::Scaled(place, App().dpi);
  return tk::NamedImageGadget(number, box.x, box.y, box.width, box.height, image, 0, name);
}

// A label, then its field: a screen reader names a field by the label made
// just before it.  Without a limit of its own the field would take no more
// than 30,000 characters of a paste, cutting it short without a word.
void PlaceLabelledField(int32_t label, const skin::Box& labelBox, const char* text, int32_t field,
                        const skin::Box& fieldBox) {
  SETGADGETFONT(-1, LabelFont());
  PlaceText(label, labelBox, text);
  SETGADGETFONT(-1, FieldFont());
  SendMessageA(PlaceField(field, fieldBox), EM_LIMITTEXT, kNoFieldTextLimit, 0);
}

void CreateEditorGadgets() {
  const Images& images = App().images;
  PlaceLabelledField(kLoginLabel, skin::kLoginLabel, "Login:", kLoginField, skin::kLoginField);
  PlaceLabelledField(kPasswordLabel, skin::kPasswordLabel, "Password:", kPasswordField,
                     skin::kPasswordField);
  GuardPasswordCopies(GadgetID(kPasswordField), App().mainWindow);
  SelectAllOnCtrlA(GadgetID(kLoginField));
  SelectAllOnCtrlA(GadgetID(kPasswordField));
  // The smaller font stays the default after the editor closes.
  SETGADGETFONT(-1, LabelFont());
  SetGadgetColor(kLoginField, skin::kPaleMint, skin::kViolet, tk::kColourModeBoth);
  SetGadgetColor(kPasswordField, skin::kPaleMint, skin::kViolet, tk::kColourModeBoth);
  // Background only: the labels' text stays black.
  SetGadgetColor(kLoginLabel, skin::kPeriwinkle, skin::kBlack, tk::kColourModeBackground);
  SetGadgetColor(kPasswordLabel, skin::kPeriwinkle, skin::kBlack, tk::kColourModeBackground);
  PlaceImage(kRandomButton, skin::kRandomButton, images.random, kRandomName);
  PlaceImage(kConfirmButton, skin::kConfirmButton, images.confirm, kConfirmName);
  PlaceCloseMark(kCloseMark, skin::Scaled(skin::kCloseMark, App().dpi));
  SetGadgetColor(kCloseMark, skin::kPeriwinkle, skin::kBlack, tk::kColourModeBoth);
  PlaceText(kMessageLine, skin::kMessageLine, "");
  SetGadgetColor(kMessageLine, skin::kPeriwinkle, skin::kRed, tk::kColourModeBoth);
}

// Edit mode starts from the selected row; with none both fields stay empty.
void FillFromSelectedRow() {
  const int32_t row = GetItemListBox(kLoginList);
  const std::string login = tk::TakeString(GetListBoxText(kLoginList, row));
  if (login.empty()) return;
  SetGadgetText(kLoginField, login.c_str());
  std::optional<std::string> password = FindPassword(row);
  const tk::WipeAtScopeEnd wipe(password);
  if (password) SetGadgetText(kPasswordField, password->c_str());
}

}  // namespace

Editor& TheEditor() {
  static Editor editor;
  return editor;
}

void OpenEditor(int mode) {
  AppState& app = App();
  Editor& editor = TheEditor();
  // The mode is the last one asked for, even when no editor opens.
  editor.mode = mode;
  // Without a selected row an edit has nothing to change, and an editor
  // opened anyway would drop whatever is typed into it.
  if (mode == kEditMode && !HoldsRow(GetItemListBox(kLoginList))) {
    MessageBeep(MB_ICONWARNING);
    return;
  }
  LoadEditorImages();
  Sleep(kButtonPause);
  editor.open = true;
  SETIMAGEGADGET(kAddButton, app.images.add);
  SETIMAGEGADGET(kEditButton, app.images.edit);
  DisableWindow(app.mainWindow, 1);
  SETWINDOWTOP(app.mainWindow, 0);
  editor.window =
      OpenWindow("", 400, 400, skin::Scaled(skin::kEditorWidth, app.dpi),
                 skin::Scaled(skin::kEditorHeight, app.dpi), WS_POPUP | WS_VISIBLE, 0);
  GiveProgramIdentity(editor.window);
  RememberFocus(editor.window, kLoginField);
  // Without its outline the editor still works, as a plain rectangle with
  // the skin; the failure goes to the debugger's output, not in the way.
  if (!ApplyWindowShape(editor.window, skin::EditorWindowShape(), app.dpi)) {
    OutputDebugStringA("Password Book: the editor's outline could not be set\n");
  }
  WINDOWBACKGROUNDIMAGE(editor.window, app.images.editorSkin, 0);
  // Always 30 px (at 100 %) left of the screen centre, wherever the main
  // window is.
  CENTERWINDOW(editor.window);
  const int32_t left = WINDOWX(editor.window) - skin::Scaled(kLeftOfCentre, app.dpi);
  RESIZEWINDOW(editor.window, left, tk::kKeepCoordinate, tk::kKeepCoordinate,
               tk::kKeepCoordinate);
  CreateEditorGadgets();
  SETWINDOWTOP(editor.window, 1);
  if (mode == kEditMode) FillFromSelectedRow();
  FocusLoginField();
}

bool CommitEditor() {
  const int mode = TheEditor().mode;
  const HWND loginField = GadgetID(kLoginField);
  const HWND passwordField = GadgetID(kPasswordField);
  if (GetWindowTextLengthW(loginField) == 0 || GetWindowTextLengthW(passwordField) == 0) {
    return false;
  }
  std::optional<std::string> login = ExactFieldText(loginField);
  std::optional<std::string> password = ExactFieldText(passwordField);
  const tk::WipeAtScopeEnd wipeLogin(login);
  const tk::WipeAtScopeEnd wipePassword(password);
  if (!login || !password) {
    // Both fields keep what was typed, so that the user can change it.
    SetGadgetText(kMessageLine, !login ? kLoginNotStorable : kPasswordNotStorable);
    MessageBeep(MB_ICONWARNING);
    return false;
  }
  const BookChange change = mode == kEditMode
                                ? ReplaceSelectedEntry(login->c_str(), password->c_str())
                                : AddShownEntry(login->c_str(), password->c_str());
  if (change == BookChange::kRefused) {
    // The message line says why and stays until the user changes a field;
    // both fields keep what was typed, the login ready to be changed.
    FocusLoginField();
    return false;
  }
  // A stored change, saved or not (a failed save has told the user why):
  // an edit is done, and an add makes room for the next entry, typed from
  // its login on.
  if (mode == kEditMode) {
    CloseEditor();
    return true;
  }
  SetGadgetText(kLoginField, "");
  SetGadgetText(kPasswordField, "");
  SetGadgetText(kMessageLine, "");
  FocusLoginField();
  return true;
}

bool EditorHoldsTypedEntry() {
  const Editor& editor = TheEditor();
  if (!editor.open) return false;
  const HWND loginField = GadgetID(kLoginField);
  const HWND passwordField = GadgetID(kPasswordField);
  const bool empty =
      GetWindowTextLengthW(loginField) == 0 && GetWindowTextLengthW(passwordField) == 0;
  if (editor.mode != kEditMode) return !empty;
  // An edit holds something new when its fields are not the entry's own
  // texts; a text the code page cannot hold is never the entry's.
  const int32_t row = GetItemListBox(kLoginList);
  std::optional<std::string> storedLogin = FindLogin(row);
  std::optional<std::string> storedPassword = FindPassword(row);
  std::optional<std::string> login = ExactFieldText(loginField);
  std::optional<std::string> password = ExactFieldText(passwordField);
  const tk::WipeAtScopeEnd wipeStoredLogin(storedLogin);
  const tk::WipeAtScopeEnd wipeStoredPassword(storedPassword);
  const tk::WipeAtScopeEnd wipeLogin(login);
  const tk::WipeAtScopeEnd wipePassword(password);
  if (!storedLogin || !storedPassword) return !empty;
  return !login || !password || *login != *storedLogin || *password != *storedPassword;
}

void RescaleEditor() {
  const AppState& app = App();
  struct Place {
    int32_t number;
    skin::Box box;
    HFONT font;
  };
  const Place places[] = {
      {kLoginLabel, skin::kLoginLabel, LabelFont()},
      {kLoginField, skin::kLoginField, FieldFont()},
      {kPasswordLabel, skin::kPasswordLabel, LabelFont()},
      {kPasswordField, skin::kPasswordField, FieldFont()},
      {kRandomButton, skin::kRandomButton, nullptr},
      {kConfirmButton, skin::kConfirmButton, nullptr},
      {kCloseMark, skin::kCloseMark, LabelFont()},
      {kMessageLine, skin::kMessageLine, LabelFont()},
  };
  for (const Place& place : places) {
    const HWND gadget = GadgetID(place.number);
    const skin::Box box = skin::Scaled(place.box, app.dpi);
    MoveWindow(gadget, box.x, box.y, box.width, box.height, TRUE);
    if (place.font != nullptr) {
      SendMessageA(gadget, WM_SETFONT, reinterpret_cast<WPARAM>(place.font), TRUE);
    }
  }
  SETIMAGEGADGET(kRandomButton, app.images.random);
  SETIMAGEGADGET(kConfirmButton, app.images.confirm);
  SETGADGETFONT(-1, LabelFont());
  const HWND window = TheEditor().window;
  if (!ApplyWindowShape(window, skin::EditorWindowShape(), app.dpi)) {
    OutputDebugStringA("Password Book: the editor's outline could not be set\n");
  }
  WINDOWBACKGROUNDIMAGE(window, app.images.editorSkin, 0);
}

void CloseEditor() {
  AppState& app = App();
  // An editor closed while the user works in another program (a lock by
  // time or by the session) leaves the front and the keyboard there.
  const bool inFront = ProgramHasTheFront();
  // Enabled first, so that the main window can take the activation the
  // closing editor gives up, rather than another program's window.
  DisableWindow(app.mainWindow, 0);
  Close_Window(TheEditor().window);
  TheEditor().open = false;
  if (!inFront) {
    SetWindowPos(app.mainWindow, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
  SETWINDOWTOP(app.mainWindow, 1);
  SetActiveWindow(app.mainWindow);
  FocusSearchField();
}

}  // namespace pb
