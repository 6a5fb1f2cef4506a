#pragma once
// Typed lists: doubly linked lists reached through a list handle.
//
// Every element has a 1-based position and carries six values at once: a
// string (_S), a 16-bit (_SH), 8-bit (_B), 32-bit (_IN) and 64-bit (_L)
// integer and a double (_D); an element made by adding one value holds 0
// or "" in the others.  The handle has a current element (a cursor) that
// the walking operations move and the GETLIST_ / SETLIST_ families use.
// Lookups by position walk from the nearest of the first, the current and
// the last element, so that reading positions in order is linear; SIZELIST
// takes constant time (and makes the first element current).  Nothing reports an
// error and nothing throws: an operation that runs out of memory changes
// no value (NEWLIST then gives null, a string result is empty).
//
// Calls the list interface does not define, and what they do here (each
// leaves the chain and every value as it was):
// - NEXTELEMENT or PREVELEMENT with no current element: null, still none.
// - GETLIST_ with no current element: 0, or a new empty string for _S.
// - SETLIST_ with no current element: nothing changes.
// - GETVALUEELEMENT_ / SETVALUEELEMENT_ at a position that names no
//   element (0, negative, past the end): 0 or a new empty string, and
//   nothing changes, the current element included.
// - MOVEELEMENT when either position names no element: nothing changes.
// - CLEARLIST leaves no current element.
// A handle that NEWLIST did not hand out, or that DELETELIST took back
// (null too), is refused by every operation: nothing changes, and the
// result is null, 0, a new empty string, or -1 for SIZELIST.
//
// The integer values are signed (int8_t to int64_t), never widened or
// compared.  On 32-bit x86 a double result travels in an x87 register,
// which turns a signalling NaN into the quiet one; every other double
// comes back bit for bit.

#include <cstdint>

#include "toolkit/base/export.h"

struct TkList;     // a list handle
struct TkElement;  // an element reference; null stands for none

// A new empty list with no current element, released by DELETELIST; null when memory runs out.
TK_API TkList* TK_CALL NEWLIST();
// Makes the first element current and returns it; null (none current) when empty.
TK_API TkElement* TK_CALL FIRSTELEMENT(TkList* list);
// Moves on from the current element and returns the new one; null (none current) past the last.
TK_API TkElement* TK_CALL NEXTELEMENT(TkList* list);
// Deletes the element at `position` and renumbers; current becomes the element
// before it (the one after when position is 1), or none; an unknown position
// deletes nothing but still moves current to position-1 (or none).
TK_API void TK_CALL DELETEELEMENT(TkList* list, int32_t position);
// Number of elements (-1 for a refused handle); makes the first element current when there is one.
TK_API int32_t TK_CALL SIZELIST(TkList* list);
