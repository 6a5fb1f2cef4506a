#include "app/ui/lock/editor_seal.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/book/lock/locked_format.h"
#include "app/book/locked_file.h"
#include "app/book/record_book.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/windows/editor_window.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/base/win.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/list_box.h"

namespace pb {

namespace {

// The seal's texts, in order: the mode, the edited row and its login, then
// the two fields' UTF-16 bytes (exactly what they showed, letters the code
// page lacks included).
enum SealedText { kSealedMode, kSealedRow, kSealedLogin, kSealedPassword, kSealedTexts };

// The sealed bytes while the book is locked; empty when nothing is sealed.
std::string& Sealed() {
  static std::string sealed;
  return sealed;
}

// The field's UTF-16 text as bytes, into `bytes` (the list's own place:
// a short text handed back by value would leave its bytes in the copy it
// was moved from), read so that no copy is left behind.
void ReadFieldBytes(HWND field, std::string& bytes) {
  const int length = GetWindowTextLengthW(field);
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  const tk::WipeAtScopeEnd wipeWide(wide);
  const int read = length > 0 ? GetWindowTextW(field, wide.data(), length + 1) : 0;
  bytes.assign(reinterpret_cast<const char*>(wide.data()),
               static_cast<std::size_t>(read > 0 ? read : 0) * sizeof(wchar_t));
}

// Overwrites the field's text in the control's own buffer with as many
// harmless characters (the same length, so that the buffer is not moved
// and the old one freed as it is), then empties the field and its undo.
void WipeField(HWND field) {
  const int length = GetWindowTextLengthW(field);
  if (length > 0) {
    const std::wstring filler(static_cast<std::size_t>(length), L'-');
    SendMessageW(field, EM_SETSEL, 0, -1);
    SendMessageW(field, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(filler.c_str()));
  }
  SendMessageW(field, EM_EMPTYUNDOBUFFER, 0, 0);
  SetWindowTextW(field, L"");
}

void ShowFieldBytes(int32_t number, std::string& bytes) {
  std::wstring wide(bytes.size() / sizeof(wchar_t), L'\0');
  const tk::WipeAtScopeEnd wipeWide(wide);
  if (!wide.empty()) bytes.copy(reinterpret_cast<char*>(wide.data()), wide.size() * sizeof(wchar_t));
  SetWindowTextW(GadgetID(number), wide.c_str());
  tk::WipeString(bytes);
}

}  // namespace

void SealOpenEditor() {
  const Editor& editor = TheEditor();
  if (!editor.open) return;
  const HWND loginField = GadgetID(kLoginField);
  const HWND passwordField = GadgetID(kPasswordField);
  const int32_t row = GetItemListBox(kLoginList);
  // Reserved, so that no text is moved as the list grows (and a place the
  // list leaves is wiped as it goes).
  tk::SecretTexts texts;
  texts.reserve(kSealedTexts + 1);
  texts.push_back(std::to_string(editor.mode));
  texts.push_back(std::to_string(row));
  ReadFieldBytes(loginField, texts.emplace_back());
  ReadFieldBytes(passwordField, texts.emplace_back());
  std::optional<std::string> sealed = SealUnderLockKey(texts);
  WipeTexts(texts);
  Sealed() = sealed ? std::move(*sealed) : std::string();
  WipeField(loginField);
  WipeField(passwordField);
  CloseEditor();
}

void ReopenSealedEditor() {
  std::string& sealed = Sealed();
  if (sealed.empty()) return;
  tk::SecretTexts texts;
  texts.reserve(kSealedTexts + 1);
  const LockedStatus opened = OpenUnderLockKey(sealed, texts);
  sealed.clear();
  if (opened != LockedStatus::kOpened || texts.size() != kSealedTexts) {
    WipeTexts(texts);
    return;
  }
  int mode = texts[kSealedMode] == std::to_string(kEditMode) ? kEditMode : kAddMode;
  const int32_t row = static_cast<int32_t>(std::strtol(texts[kSealedRow].c_str(), nullptr, 10));
  // The book came back from its file as it was sealed; should the entry be
  // gone all the same, what was typed is kept as a new entry.
  if (mode == kEditMode && !HoldsRow(row)) mode = kAddMode;
  if (mode == kEditMode) SetItemListBox(kLoginList, row);
  OpenEditor(mode);
  if (TheEditor().open) {
    ShowFieldBytes(kLoginField, texts[kSealedLogin]);
    ShowFieldBytes(kPasswordField, texts[kSealedPassword]);
  }
  WipeTexts(texts);
}

}  // namespace pb
