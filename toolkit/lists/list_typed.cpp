// The seven value families for all six element types.  Each family is one
// template over a value kind (which element member it reads and writes, and
// how an argument is stored); a macro then defines the exported members of
// one suffix, so every member of a family shares the same steps.  A member
// that stores a value lets no exception out: when memory for the element or
// its text runs out, the list's values stay as they were.

#include "toolkit/lists/list_typed.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "toolkit/base/secret_wipe.h"
#include "toolkit/lists/list_handles.h"
#include "toolkit/lists/list_model.h"

namespace {

// The string value: texts are copied up to their first zero byte.
struct StringValue {
  using Arg = const char*;
  using Result = TkString;
  // The new text is made first, so that running out of memory changes
  // nothing; the old one is wiped before its buffer goes, as it may be a
  // password.
  static void Store(TkElement& element, Arg value) {
    std::string text(tk::TextOf(value));
    tk::WipeString(element.text);
    element.text = std::move(text);
    // A short text is moved by copying its bytes, which stay behind.
    tk::WipeString(text);
  }
  // A new copy for the caller; a new empty string when there is no element.
  static Result Load(const TkElement* element) { return tk::MakeString(tk::StringValueOf(element)); }
};

// A number value, stored and returned as it is.
template <auto Member>
struct NumberValue {
  using Arg = std::remove_cvref_t<decltype(std::declval<TkElement&>().*Member)>;
  using Result = Arg;
  static void Store(TkElement& element, Arg value) { element.*Member = value; }
  static Result Load(const TkElement* element) { return element == nullptr ? Result{} : element->*Member; }
};

// The 8-bit value travels as a whole int, as every 8-bit argument and
// result of the toolkit does: a caller that passes or reads a full register
// gets the low 8 bits stored and the stored value back sign-extended.
struct Int8Value {
  using Arg = int;
  using Result = int;
  static void Store(TkElement& element, Arg value) { element.int8 = static_cast<signed char>(value); }
  static Result Load(const TkElement* element) { return element == nullptr ? 0 : element->int8; }
};

using Int16Value = NumberValue<&TkElement::int16>;
using Int32Value = NumberValue<&TkElement::int32>;
using Int64Value = NumberValue<&TkElement::int64>;
using DoubleValue = NumberValue<&TkElement::real>;

// A new, unlinked element holding one value, the others zero or empty.
template <class Value>
TkElement* Holding(typename Value::Arg value) {
  auto element = std::make_unique<TkElement>();
  Value::Store(*element, value);
  return element.release();
}

// Replaces the value of an element; no element, no change.
template <class Value>
void StoreIn(TkElement* element, typename Value::Arg value) {
  if (element != nullptr) Value::Store(*element, value);
}

}  // namespace

// Every member refuses a handle that is not a live list: the adders and
// setters change nothing, the getters give 0 or a new empty string.
#define TK_LIST_FAMILIES(SUFFIX, Value)                                                               \
  TK_API void TK_CALL ADDELEMENT##SUFFIX(TkList* list, Value::Arg value) try {                        \
    if (tk::lists::IsKnownList(list)) tk::lists::Append(*list, Holding<Value>(value));                \
  } catch (...) {                                                                                     \
  }                                                                                                   \
  TK_API void TK_CALL ADDELEMENTHEAD##SUFFIX(TkList* list, Value::Arg value) try {                    \
    if (tk::lists::IsKnownList(list)) tk::lists::PushHead(*list, Holding<Value>(value));              \
  } catch (...) {                                                                                     \
  }                                                                                                   \
  TK_API void TK_CALL INSERTELEMENT##SUFFIX(TkList* list, int32_t position, Value::Arg value) try {   \
    if (tk::lists::IsKnownList(list)) tk::lists::InsertAt(*list, position, Holding<Value>(value));    \
  } catch (...) {                                                                                     \
  }                                                                                                   \
  TK_API Value::Result TK_CALL GETLIST##SUFFIX(TkList* list) {                                        \
    return Value::Load(tk::lists::IsKnownList(list) ? list->current : nullptr);                       \
  }                                                                                                   \
  TK_API void TK_CALL SETLIST##SUFFIX(TkList* list, Value::Arg value) try {                           \
    if (tk::lists::IsKnownList(list)) StoreIn<Value>(list->current, value);                           \
  } catch (...) {                                                                                     \
  }                                                                                                   \
  TK_API Value::Result TK_CALL GETVALUEELEMENT##SUFFIX(TkList* list, int32_t position) {              \
    return Value::Load(tk::lists::IsKnownList(list) ? tk::lists::LookUp(*list, position) : nullptr);  \
  }                                                                                                   \
  TK_API void TK_CALL SETVALUEELEMENT##SUFFIX(TkList* list, int32_t position, Value::Arg value) try { \
    if (tk::lists::IsKnownList(list)) StoreIn<Value>(tk::lists::LookUp(*list, position), value);      \
  } catch (...) {                                                                                     \
  }

TK_LIST_FAMILIES(_S, StringValue)
TK_LIST_FAMILIES(_SH, Int16Value)
TK_LIST_FAMILIES(_B, Int8Value)
TK_LIST_FAMILIES(_IN, Int32Value)
TK_LIST_FAMILIES(_L, Int64Value)
TK_LIST_FAMILIES(_D, DoubleValue)

std::string_view tk::StringValueOf(const TkElement* element) {
  return element == nullptr ? std::string_view{} : std::string_view{element->text};
}
