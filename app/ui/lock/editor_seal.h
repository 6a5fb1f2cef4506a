#pragma once
// What the editor held as the book locked, kept sealed under the book's key
// while it is locked and opened in the editor again after the unlock.

namespace pb {

// With the editor open: seals its mode, the entry it edits and its two
// fields' texts under the book's key (kept in memory only), overwrites the
// fields' text where the controls hold it, and closes the editor.  Nothing
// without an open editor; a seal that fails leaves nothing of the texts
// either.
void SealOpenEditor();
// After the unlock: opens the editor again as it was sealed, in the same
// mode on the same entry (in add mode when that entry is no longer there),
// with the texts it held, and forgets the seal.  Nothing when nothing was
// sealed or the seal does not open under the book's key now.
void ReopenSealedEditor();

}  // namespace pb
