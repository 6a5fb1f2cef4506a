#pragma once
// Test helpers that look at a list's chain directly, without moving its
// current element.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/lists/list_model.h"
#include "toolkit/lists/list_reorder.h"

namespace tktest {

struct ListDeleter {
  void operator()(TkList* list) const { DELETELIST(list); }
};
using ListPtr = std::unique_ptr<TkList, ListDeleter>;

// A new list holding the texts in order, with the last one current.
ListPtr ListOf(const std::vector<std::string>& texts);

// The elements from first to last along the next links.
std::vector<TkElement*> ChainOf(const TkList& list);

// The string values from first to last.
std::vector<std::string> TextsOf(const TkList& list);

// The current element's string value, or "(none)".
std::string CurrentText(const TkList& list);

// "" when the chain keeps every invariant, else what is broken.
std::string ChainFault(const TkList& list);

// The six values of one element.
struct Values {
  std::string text;
  int16_t int16 = 0;
  int8_t int8 = 0;
  int32_t int32 = 0;
  int64_t int64 = 0;
  double real = 0.0;
  bool operator==(const Values& other) const;  // doubles bit for bit
};
Values ValuesOf(const TkElement& element);
void PrintTo(const Values& values, std::ostream* out);

// One operation on a new list, and the chain it must leave.
struct ChainCase {
  const char* name;
  std::vector<std::string> before;  // appended in order
  int32_t select;                   // position made current first; 0 keeps the last appended
  void (*act)(TkList*);
  std::vector<std::string> after;
  std::string current;  // string value of the current element, "(none)" for none
};

// Runs a case and checks the chain, its texts and the current element.
void ExpectCase(const ChainCase& c);

// Names parameterised cases after their `name`.
struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

}  // namespace tktest
