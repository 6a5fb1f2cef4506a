#include "toolkit/lists/list_handles.h"

#include <unordered_set>

#include "toolkit/base/lasting.h"

namespace {

struct KnownLists {
  std::unordered_set<const TkList*> handles;
  // The handle asked about last: a program works on one list at a time, so
  // most questions are answered without hashing.
  const TkList* last = nullptr;
};

// Made at first use and kept while the toolkit is loaded.
constinit tk::Lasting<KnownLists> g_known;

}  // namespace

namespace tk::lists {

bool AddKnownList(TkList* list) try {
  g_known->handles.insert(list);
  return true;
} catch (...) {
  return false;
}

bool IsKnownList(const TkList* list) {
  if (list == nullptr) return false;
  KnownLists& known = *g_known;
  if (list == known.last) return true;
  if (known.handles.count(list) == 0) return false;
  known.last = list;
  return true;
}

bool ForgetKnownList(const TkList* list) {
  KnownLists& known = *g_known;
  if (list == known.last) known.last = nullptr;
  return list != nullptr && known.handles.erase(list) == 1;
}

}  // namespace tk::lists
