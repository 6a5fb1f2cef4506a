#include "app/ui/windows/typed_entry.h"

#include <string>

#include "app/book/book_copy_with_entry.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/start/message_lines.h"
#include "app/ui/windows/editor_window.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/base/win.h"
#include "toolkit/windows/gadget_registry.h"

namespace pb {

namespace {

constexpr const char* kTitle = "Password Book";

// A field's text in the code page as well as it can hold it: a letter it
// lacks becomes its default character, so that a copy keeps the rest.
std::string FieldTextForCopy(HWND field) {
  const int length = GetWindowTextLengthW(field);
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  const tk::WipeAtScopeEnd wipeWide(wide);
  const int read = length > 0 ? GetWindowTextW(field, wide.data(), length + 1) : 0;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), read, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) {
    WideCharToMultiByte(CP_ACP, 0, wide.data(), read, text.data(), bytes, nullptr, nullptr);
  }
  return text;
}

void TellCopy(const ExitSave& kept) {
  const std::string file = kept.locked ? "data\\Book.locked" : "data\\Dat.dat";
  const std::string message =
      kept.kind == ExitSave::kCopied
          ? "The entry you typed could not be stored, so the whole book with it has been " +
                std::string(kept.locked ? "locked with the same master password and " : "") +
                "written to\n\n" + kept.copy +
                "\n\nin the program's folder. To use it, close the program and put it in place of " +
                file + "."
          : "The entry you typed could not be stored, nor written to a copy beside " + file + ".";
  MessageBoxA(GetActiveWindow(), MessageBoxLines(message).c_str(), kTitle, MB_OK | MB_ICONWARNING);
}

}  // namespace

bool SettleTypedEntry() {
  if (!EditorHoldsTypedEntry()) return true;
  const HWND editor = TheEditor().window;
  switch (MessageBoxA(editor, kStoreTypedEntryQuestion, kTitle,
                      MB_YESNOCANCEL | MB_ICONQUESTION | MB_TOPMOST)) {
    case IDYES:
      // The end of a session may have stored it while the question waited.
      if (!EditorHoldsTypedEntry() || CommitEditor()) return true;
      // An empty field is refused without a word on the message line.
      MessageBeep(MB_ICONWARNING);
      return false;
    case IDNO:
      return true;
    default:
      return false;
  }
}

void CloseEditorAsked() {
  if (!SettleTypedEntry() || !TheEditor().open) return;
  CloseEditor();
}

void KeepTypedEntryAtSessionEnd() {
  if (!EditorHoldsTypedEntry() || CommitEditor()) return;
  std::string login = FieldTextForCopy(GadgetID(kLoginField));
  std::string password = FieldTextForCopy(GadgetID(kPasswordField));
  const ExitSave kept = WriteCopyWithEntry(login, password);
  tk::WipeString(login);
  tk::WipeString(password);
  TellCopy(kept);
}

}  // namespace pb
