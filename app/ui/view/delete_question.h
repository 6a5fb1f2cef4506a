#pragma once
// The Delete key's question before the selected entry goes: a key may be
// pressed out of habit (to clear a search text, say), a click on the
// Delete button is aimed and acts at once.

#include <string>

namespace pb {

// "Delete the entry "LOGIN"?" for the login `login`.
std::string DeleteQuestionText(const std::string& login);

// Asks the question for the selected row, with Yes and No, No the default
// and Escape as No, and deletes the entry on Yes (DeleteSelectedEntry,
// undoable as ever); with no row selected asks nothing and deletes nothing.
void DeleteSelectedEntryAsked();

}  // namespace pb
