#pragma once
// The reference the random list test checks against: the list as a vector
// of items with a cursor index, and a table of the exported members of each
// element type, so that one test body drives all six.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/lists/list_chain.h"
#include "toolkit/lists/list_typed.h"

namespace tktest {

struct Item {
  int id = 0;  // which element this is, across moves and renumbering
  Values values;
};

// The reference: what the list should hold, as indices instead of links.
struct Model {
  std::vector<Item> items;
  int cursor = -1;  // index of the current element, -1 for none
  int nextId = 0;

  int32_t Count() const { return static_cast<int32_t>(items.size()); }
  bool Names(int64_t position) const { return position >= 1 && position <= Count(); }
  Item* Current() { return cursor < 0 ? nullptr : &items[static_cast<std::size_t>(cursor)]; }
  Item Fresh() {
    Item item;
    item.id = nextId++;
    return item;
  }

  Item* LookUp(int32_t position) {
    if (!Names(position)) return nullptr;
    cursor = position - 1;
    return Current();
  }
  void Append(const Item& item) {
    items.push_back(item);
    cursor = Count() - 1;
  }
  void PushHead(const Item& item) {
    items.insert(items.begin(), item);
    cursor = items.size() == 1 ? 0 : (cursor < 0 ? -1 : cursor + 1);
  }
  void InsertAt(int32_t position, const Item& item) {
    if (!Names(position)) {
      Append(item);
    } else if (position == 1) {
      PushHead(item);
    } else {
      items.insert(items.begin() + (position - 1), item);
      cursor = position - 1;
    }
  }
  void Delete(int32_t position) {
    const int64_t neighbour = position == 1 ? 2 : int64_t{position} - 1;
    cursor = Names(neighbour) ? static_cast<int>(neighbour) - 1 : -1;
    if (!Names(position)) return;
    items.erase(items.begin() + (position - 1));
    if (position == 1 && cursor >= 0) cursor = 0;
  }
  void Move(int32_t from, int32_t to) {
    if (!Names(from) || !Names(to) || from == to) return;
    const Item moved = items[static_cast<std::size_t>(from - 1)];
    items.erase(items.begin() + (from - 1));
    items.insert(items.begin() + (to - 1), moved);
    cursor = to - 1;
  }
};

// One element type: its exported members and the model's field for it.
template <typename Stored, typename Arg, typename Result>
struct Kind {
  const char* suffix;
  Stored Values::*field;
  void(TK_CALL* add)(TkList*, Arg);
  void(TK_CALL* head)(TkList*, Arg);
  void(TK_CALL* insert)(TkList*, int32_t, Arg);
  Result(TK_CALL* get)(TkList*);
  void(TK_CALL* set)(TkList*, Arg);
  Result(TK_CALL* getAt)(TkList*, int32_t);
  void(TK_CALL* setAt)(TkList*, int32_t, Arg);
};

#define KIND(SUFFIX, FIELD, Stored, Arg, Result)                                                                 \
  inline const Kind<Stored, Arg, Result> k_##FIELD {                                                             \
#SUFFIX, &Values::FIELD, ADDELEMENT##SUFFIX, ADDELEMENTHEAD##SUFFIX, INSERTELEMENT##SUFFIX, GETLIST##SUFFIX, \
        SETLIST##SUFFIX, GETVALUEELEMENT##SUFFIX, SETVALUEELEMENT##SUFFIX                                        \
  }
KIND(_S, text, std::string, const char*, TkString);
KIND(_SH, int16, int16_t, int16_t, int16_t);
KIND(_B, int8, int8_t, int, int);
KIND(_IN, int32, int32_t, int32_t, int32_t);
KIND(_L, int64, int64_t, int64_t, int64_t);
KIND(_D, real, double, double, double);
#undef KIND

// How a stored value travels as an argument and comes back as a result.
inline const char* ArgOf(const std::string& value) { return value.c_str(); }
template <typename T>
T ArgOf(T value) {
  return value;
}
inline std::string StoredOf(TkString result) { return tk::TakeString(result); }
template <typename T>
T StoredOf(T result) {
  return result;
}
// The list keeps a text up to its first zero byte.
inline std::string Kept(const std::string& value) { return value.c_str(); }
template <typename T>
T Kept(T value) {
  return value;
}
// An 8-bit result comes back as an int: the stored value, sign-extended.
inline bool Same(int result, int8_t stored) { return result == stored; }
inline bool Same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
template <typename T>
bool Same(const T& a, const T& b) {
  return a == b;
}

}  // namespace tktest
