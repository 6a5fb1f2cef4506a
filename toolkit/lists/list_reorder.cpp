// The list model's reordering: adding at the head, inserting before a
// position, moving, selecting, walking backwards, emptying and destroying.

#include "toolkit/lists/list_reorder.h"

#include "toolkit/lists/list_handles.h"

#include "toolkit/lists/list_model.h"

namespace {

void LinkBefore(TkList& list, TkElement* target, TkElement* element) {
  element->previous = target->previous;
  element->next = target;
  if (target->previous == nullptr) {
    list.first = element;
  } else {
    target->previous->next = element;
  }
  target->previous = element;
}

void LinkAfter(TkList& list, TkElement* target, TkElement* element) {
  element->next = target->next;
  element->previous = target;
  if (target->next == nullptr) {
    list.last = element;
  } else {
    target->next->previous = element;
  }
  target->next = element;
}

}  // namespace

namespace tk::lists {

void PushHead(TkList& list, TkElement* element) {
  if (list.first == nullptr) {
    Append(list, element);
    return;
  }
  LinkBefore(list, list.first, element);
  Renumber(element, 1);
}

void InsertAt(TkList& list, int32_t position, TkElement* element) {
  TkElement* found = FindAt(list, position);
  if (found == nullptr) {
    Append(list, element);
  } else if (found == list.first) {
    PushHead(list, element);
  } else {
    // The elements in front keep their positions; only the rest shift.
    LinkBefore(list, found, element);
    Renumber(element, position);
    list.current = element;
  }
}

}  // namespace tk::lists

TK_API TkElement* TK_CALL SELECTELEMENT(TkList* list, int32_t position) {
  if (!tk::lists::IsKnownList(list)) return nullptr;
  return tk::lists::LookUp(*list, position);
}

TK_API TkElement* TK_CALL PREVELEMENT(TkList* list) {
  if (!tk::lists::IsKnownList(list) || list->current == nullptr) return nullptr;
  list->current = list->current->previous;
  return list->current;
}

TK_API TkElement* TK_CALL LASTELEMENT(TkList* list) {
  if (!tk::lists::IsKnownList(list)) return nullptr;
  list->current = list->last;
  return list->current;
}

TK_API void TK_CALL MOVEELEMENT(TkList* list, int32_t from, int32_t to) {
  if (!tk::lists::IsKnownList(list)) return;
  TkElement* moved = tk::lists::FindAt(*list, from);
  TkElement* target = tk::lists::FindAt(*list, to);
  if (moved == nullptr || target == nullptr || moved == target) return;
  tk::lists::Unlink(*list, moved);
  // Placed on the far side of the target, so that it ends at position `to`.
  if (from < to) {
    LinkAfter(*list, target, moved);
  } else {
    LinkBefore(*list, target, moved);
  }
  tk::lists::Renumber(list->first, 1);
  list->current = moved;
}

TK_API void TK_CALL CLEARLIST(TkList* list) {
  if (!tk::lists::IsKnownList(list)) return;
  TkElement* element = list->first;
  while (element != nullptr) {
    TkElement* next = element->next;
    delete element;
    element = next;
  }
  list->first = nullptr;
  list->last = nullptr;
  // The cursor must not keep pointing at a released element.
  list->current = nullptr;
}

TK_API void TK_CALL DELETELIST(TkList* list) {
  // A second deletion, or a pointer no NEWLIST gave, is refused.
  if (!tk::lists::IsKnownList(list)) return;
  CLEARLIST(list);
  tk::lists::ForgetKnownList(list);
  delete list;
}
