// The list model's core: position lookup, appending, walking forwards,
// deleting by position and counting.

#include "toolkit/lists/list_core.h"

#include <new>

#include "toolkit/lists/list_handles.h"
#include "toolkit/lists/list_model.h"

namespace tk::lists {

// Every element knows its position, so the walk starts from whichever of
// the first, the current and the last element is nearest: reading
// positions in order costs one step each, not a walk from the head.
TkElement* FindAt(const TkList& list, int32_t position) {
  if (list.last == nullptr || position < 1 || position > list.last->position) return nullptr;
  const int64_t fromLast = int64_t{list.last->position} - position;
  TkElement* start = int64_t{position} - 1 <= fromLast ? list.first : list.last;
  if (list.current != nullptr) {
    const int64_t fromStart = start == list.first ? int64_t{position} - 1 : fromLast;
    const int64_t fromCurrent = int64_t{list.current->position} - position;
    if ((fromCurrent < 0 ? -fromCurrent : fromCurrent) < fromStart) start = list.current;
  }
  TkElement* element = start;
  while (element->position < position) element = element->next;
  while (element->position > position) element = element->previous;
  return element;
}

TkElement* LookUp(TkList& list, int32_t position) {
  TkElement* found = FindAt(list, position);
  if (found != nullptr) list.current = found;
  return found;
}

// Constant time: the new position comes from the last element, not a walk.
void Append(TkList& list, TkElement* element) {
  if (list.last == nullptr) {
    element->position = 1;
    list.first = element;
  } else {
    element->position = list.last->position + 1;
    list.last->next = element;
    element->previous = list.last;
  }
  list.last = element;
  list.current = element;
}

void Unlink(TkList& list, TkElement* element) {
  if (element == list.first) {
    list.first = element->next;
  } else {
    element->previous->next = element->next;
  }
  if (element == list.last) {
    list.last = element->previous;
  } else {
    element->next->previous = element->previous;
  }
}

void Renumber(TkElement* from, int32_t position) {
  for (TkElement* element = from; element != nullptr; element = element->next) {
    element->position = position++;
  }
}

}  // namespace tk::lists

namespace {

// The element that stays current when the one at `position` is deleted: its
// predecessor, or its successor when it is the first.  Positions below 1
// have no neighbour (0 names no element), which also keeps position - 1
// from overflowing.
int32_t NeighbourOf(int32_t position) {
  if (position == 1) return 2;
  return position > 1 ? position - 1 : 0;
}

}  // namespace

TK_API TkList* TK_CALL NEWLIST() {
  TkList* list = new (std::nothrow) TkList{};
  if (list != nullptr && !tk::lists::AddKnownList(list)) {
    // No memory to list it: a handle no operation would accept.
    delete list;
    return nullptr;
  }
  return list;
}

TK_API TkElement* TK_CALL FIRSTELEMENT(TkList* list) {
  if (!tk::lists::IsKnownList(list)) return nullptr;
  list->current = list->first;
  return list->current;
}

TK_API TkElement* TK_CALL NEXTELEMENT(TkList* list) {
  if (!tk::lists::IsKnownList(list) || list->current == nullptr) return nullptr;
  list->current = list->current->next;
  return list->current;
}

TK_API void TK_CALL DELETEELEMENT(TkList* list, int32_t position) {
  if (!tk::lists::IsKnownList(list)) return;
  // The neighbour is chosen first, by the positions before the deletion, and
  // is set even when nothing turns out to be deleted.
  list->current = tk::lists::FindAt(*list, NeighbourOf(position));
  TkElement* doomed = tk::lists::FindAt(*list, position);
  if (doomed == nullptr) return;
  tk::lists::Unlink(*list, doomed);
  delete doomed;
  tk::lists::Renumber(list->first, 1);
}

TK_API int32_t TK_CALL SIZELIST(TkList* list) {
  if (!tk::lists::IsKnownList(list)) return -1;
  // The last element's position is the count.
  list->current = list->first;
  return list->last == nullptr ? 0 : list->last->position;
}
