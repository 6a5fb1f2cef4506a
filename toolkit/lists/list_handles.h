#pragma once
// The list handles NEWLIST handed out and DELETELIST has not taken back.
// Every list operation asks here first, so that null, a handle already
// deleted or a pointer the toolkit never made is refused (the operation
// gives its failure value) instead of being followed.

struct TkList;

namespace tk::lists {

// Lists `list` as handed out; false (nothing listed) without memory.
bool AddKnownList(TkList* list);
// Whether `list` is a handle handed out and not deleted; false for null.
bool IsKnownList(const TkList* list);
// Takes `list` off the list of handles; false when it was not on it.
bool ForgetKnownList(const TkList* list);

}  // namespace tk::lists
