#include "toolkit/windows/value_list.h"

#include <iterator>

namespace tk {

int32_t ValueList::AppendValue(int32_t v) {
  entries_.push_back(ValueEntry{v, v});
  return v;
}

void ValueList::AppendRecord(std::initializer_list<int32_t> values) {
  Entries record;
  for (int32_t v : values) record.push_back(ValueEntry{v, v});
  entries_.splice(entries_.end(), record);
}

ValueList::Position ValueList::FindRecord(int32_t key, std::size_t width,
                                          std::size_t offset) {
  // Records are only ever appended and removed whole, so every record
  // starts a multiple of `width` entries from the head.
  std::size_t index = 0;
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry, ++index) {
    if (index % width == offset && entry->key == key) {
      return std::prev(entry, static_cast<std::ptrdiff_t>(offset));
    }
  }
  return entries_.end();
}

void ValueList::RemoveRecord(Position first, std::size_t width) {
  auto last = first;
  for (std::size_t i = 0; i < width && last != entries_.end(); ++i) ++last;
  entries_.erase(first, last);
}

}  // namespace tk
