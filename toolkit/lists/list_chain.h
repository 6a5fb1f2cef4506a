#pragma once
// Test helpers that look at a list's chain directly, without moving its
// current element.

#include <memory>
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

}  // namespace tktest
