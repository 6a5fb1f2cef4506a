#pragma once
// Typed lists: the seven families of value operations, one member per
// element type (see list_core.h for the model and the calls it leaves
// undefined).  Texts passed in are copied up to their first zero byte, null
// counting as empty; strings handed out are new TkStrings the caller frees
// with FREESTRING.  Numbers are stored and returned unchanged; the 8-bit
// members (_B) take and give a whole int, of which only the low 8 bits are
// stored, and give the stored value back sign-extended.

#include <cstdint>
#include <string_view>

#include "toolkit/base/tk_string.h"
#include "toolkit/lists/list_core.h"

// ADDELEMENT_: appends an element holding the value; it becomes current.
TK_API void TK_CALL ADDELEMENT_S(TkList* list, const char* value);
TK_API void TK_CALL ADDELEMENT_SH(TkList* list, int16_t value);
TK_API void TK_CALL ADDELEMENT_B(TkList* list, int value);
TK_API void TK_CALL ADDELEMENT_IN(TkList* list, int32_t value);
TK_API void TK_CALL ADDELEMENT_L(TkList* list, int64_t value);
TK_API void TK_CALL ADDELEMENT_D(TkList* list, double value);

// ADDELEMENTHEAD_: puts an element holding the value at position 1 and
// renumbers; current is unchanged, or the new element when the list was empty.
TK_API void TK_CALL ADDELEMENTHEAD_S(TkList* list, const char* value);
TK_API void TK_CALL ADDELEMENTHEAD_SH(TkList* list, int16_t value);
TK_API void TK_CALL ADDELEMENTHEAD_B(TkList* list, int value);
TK_API void TK_CALL ADDELEMENTHEAD_IN(TkList* list, int32_t value);
TK_API void TK_CALL ADDELEMENTHEAD_L(TkList* list, int64_t value);
TK_API void TK_CALL ADDELEMENTHEAD_D(TkList* list, double value);

// INSERTELEMENT_: puts an element holding the value at `position`, which it then
// holds, and makes it current; position 1 acts as ADDELEMENTHEAD_, a position
// that names no element as ADDELEMENT_.
TK_API void TK_CALL INSERTELEMENT_S(TkList* list, int32_t position, const char* value);
TK_API void TK_CALL INSERTELEMENT_SH(TkList* list, int32_t position, int16_t value);
TK_API void TK_CALL INSERTELEMENT_B(TkList* list, int32_t position, int value);
TK_API void TK_CALL INSERTELEMENT_IN(TkList* list, int32_t position, int32_t value);
TK_API void TK_CALL INSERTELEMENT_L(TkList* list, int32_t position, int64_t value);
TK_API void TK_CALL INSERTELEMENT_D(TkList* list, int32_t position, double value);

// GETLIST_: the current element's value; 0 or "" when there is none.
TK_API TkString TK_CALL GETLIST_S(TkList* list);
TK_API int16_t TK_CALL GETLIST_SH(TkList* list);
TK_API int TK_CALL GETLIST_B(TkList* list);
TK_API int32_t TK_CALL GETLIST_IN(TkList* list);
TK_API int64_t TK_CALL GETLIST_L(TkList* list);
TK_API double TK_CALL GETLIST_D(TkList* list);

// SETLIST_: replaces the current element's value; nothing without one.
TK_API void TK_CALL SETLIST_S(TkList* list, const char* value);
TK_API void TK_CALL SETLIST_SH(TkList* list, int16_t value);
TK_API void TK_CALL SETLIST_B(TkList* list, int value);
TK_API void TK_CALL SETLIST_IN(TkList* list, int32_t value);
TK_API void TK_CALL SETLIST_L(TkList* list, int64_t value);
TK_API void TK_CALL SETLIST_D(TkList* list, double value);

// GETVALUEELEMENT_: the value at `position`, whose element becomes current;
// 0 or "" (current unchanged) when no element has that position.
TK_API TkString TK_CALL GETVALUEELEMENT_S(TkList* list, int32_t position);
TK_API int16_t TK_CALL GETVALUEELEMENT_SH(TkList* list, int32_t position);
TK_API int TK_CALL GETVALUEELEMENT_B(TkList* list, int32_t position);
TK_API int32_t TK_CALL GETVALUEELEMENT_IN(TkList* list, int32_t position);
TK_API int64_t TK_CALL GETVALUEELEMENT_L(TkList* list, int32_t position);
TK_API double TK_CALL GETVALUEELEMENT_D(TkList* list, int32_t position);

// SETVALUEELEMENT_: replaces the value at `position`, whose element becomes
// current; nothing changes when no element has that position.
TK_API void TK_CALL SETVALUEELEMENT_S(TkList* list, int32_t position, const char* value);
TK_API void TK_CALL SETVALUEELEMENT_SH(TkList* list, int32_t position, int16_t value);
TK_API void TK_CALL SETVALUEELEMENT_B(TkList* list, int32_t position, int value);
TK_API void TK_CALL SETVALUEELEMENT_IN(TkList* list, int32_t position, int32_t value);
TK_API void TK_CALL SETVALUEELEMENT_L(TkList* list, int32_t position, int64_t value);
TK_API void TK_CALL SETVALUEELEMENT_D(TkList* list, int32_t position, double value);

namespace tk {

// The string value of an element that FIRSTELEMENT or NEXTELEMENT gave, read
// in place without a copy ("" for null); valid until the element's value
// changes or the element is deleted.
std::string_view StringValueOf(const TkElement* element);

}  // namespace tk
