#pragma once
// What becomes of an entry typed into the editor and not stored when the
// editor would close or the program end: the user is asked, and at the end
// of a Windows session, where no question can wait, it is kept.

namespace pb {

// The question, word for word.
inline constexpr const char* kStoreTypedEntryQuestion = "Store the entry you typed?";

// When the open editor holds a typed entry (EditorHoldsTypedEntry), asks
// kStoreTypedEntryQuestion with Yes, No and Cancel: Yes stores it as the
// confirm button does, No drops it, Cancel keeps it.  True when the editor
// may close or the program end (nothing typed, stored, or dropped); false
// when the editor stays open with its text (Cancel, or a store refused,
// whose reason the editor shows).
bool SettleTypedEntry();
// The editor's close mark and Escape: closes the editor once
// SettleTypedEntry lets it.
void CloseEditorAsked();
// Windows is ending the session: a typed entry is stored when it can be;
// one that cannot (a login already held, an empty field, a letter the code
// page lacks) goes with the whole book to a new copy beside the book's file
// (sealed for a locked book), and the user is told its name.
void KeepTypedEntryAtSessionEnd();

}  // namespace pb
