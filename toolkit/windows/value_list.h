#pragma once
// The value list: the one list type behind the gadget registry and the
// colour table.  Entries are appended at the tail and searched from the
// head; a table stores each of its records as a run of consecutive entries
// (two for the registry, three for the colour table) and removes a record
// as a whole.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <list>

#include "toolkit/base/handle_value.h"
#include "toolkit/base/win.h"

namespace tk {

struct ValueEntry {
  int32_t key = 0;
  int32_t value = 0;
};

class ValueList {
 public:
  using Entries = std::list<ValueEntry>;
  using Position = Entries::iterator;

  // Appends an entry with key = value = v; yields v.
  int32_t AppendValue(int32_t v);
  // Appends one entry per value (key = value), all of them or, when memory
  // runs out (std::bad_alloc), none, so that records stay whole.
  void AppendRecord(std::initializer_list<int32_t> values);

  // The first record of `width` entries, counting from the head, whose
  // entry at `offset` within the record has key `key`; End() when none.
  Position FindRecord(int32_t key, std::size_t width, std::size_t offset);
  // Unlinks the `width` entries that begin at `first`.
  void RemoveRecord(Position first, std::size_t width);

  Position End() { return entries_.end(); }
  std::size_t Size() const { return entries_.size(); }

  // The list header's one window slot (the registry keeps its current
  // gadget list here); 0 in a new list.
  HWND slot = nullptr;

 private:
  Entries entries_;
};

}  // namespace tk
