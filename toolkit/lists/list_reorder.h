#pragma once
// Typed lists: selecting, walking backwards, moving, emptying, destroying
// (see list_core.h for the model and the calls it leaves undefined).

#include <cstdint>

#include "toolkit/lists/list_core.h"

// Makes the element at `position` current and returns it; null (current unchanged) when none has it.
TK_API TkElement* TK_CALL SELECTELEMENT(TkList* list, int32_t position);
// Steps back from the current element and returns the new one; null (none current) before the first.
TK_API TkElement* TK_CALL PREVELEMENT(TkList* list);
// Makes the last element current and returns it; null (none current) when empty.
TK_API TkElement* TK_CALL LASTELEMENT(TkList* list);
// Moves the element at `from` to position `to`, which it then holds, and makes it
// current; the same position, or one that names no element, changes nothing.
TK_API void TK_CALL MOVEELEMENT(TkList* list, int32_t from, int32_t to);
// Releases every element; the list stays usable, empty, with no current element.
TK_API void TK_CALL CLEARLIST(TkList* list);
// Releases the elements and the handle; null is ignored.
TK_API void TK_CALL DELETELIST(TkList* list);
