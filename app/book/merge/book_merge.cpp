#include "app/book/merge/book_merge.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "toolkit/base/check.h"
#include "toolkit/base/secret_wipe.h"

namespace pb {

BookEntry::BookEntry(std::string entryLogin, std::string entryPassword)
    : login(std::move(entryLogin)), password(std::move(entryPassword)) {}

BookEntry::~BookEntry() {
  tk::WipeString(login);
  tk::WipeString(password);
}

namespace {

// An entry's name within one version: its login and which of that login's
// entries it is (0 for the first), so that a login held twice still names
// each of its entries.
struct EntryKey {
  std::string_view login;
  std::size_t occurrence;
  bool operator==(const EntryKey&) const = default;
};

struct EntryKeyHash {
  std::size_t operator()(const EntryKey& key) const {
    return std::hash<std::string_view>{}(key.login) ^ (key.occurrence * 0x9e3779b9u);
  }
};

// A version's entries by their keys, and each entry's key in its order.
struct KeyedEntries {
  explicit KeyedEntries(const BookEntries& book) : entries(book) {
    std::unordered_map<std::string_view, std::size_t> held;
    keys.reserve(book.size());
    where.reserve(book.size());
    for (std::size_t i = 0; i < book.size(); ++i) {
      const EntryKey key{book[i].login, held[book[i].login]++};
      keys.push_back(key);
      where.emplace(key, i);
    }
  }
  const BookEntry* Find(const EntryKey& key) const {
    const auto found = where.find(key);
    return found == where.end() ? nullptr : &entries[found->second];
  }

  const BookEntries& entries;
  std::vector<EntryKey> keys;
  std::unordered_map<EntryKey, std::size_t, EntryKeyHash> where;
};

// Where an entry of the merge stands: which sides hold it as it is, and
// whether one side added it (its login then is new to the other side).
enum class Origin : std::uint8_t { kBoth, kOurs, kTheirs };

struct MergeBuilder {
  BookMerge merge;
  std::vector<Origin> origins;
  std::vector<bool> addedOnOneSide;

  std::size_t Take(const BookEntry& entry, Origin origin, bool added = false) {
    merge.book.push_back(entry);
    origins.push_back(origin);
    addedOnOneSide.push_back(added);
    return merge.book.size() - 1;
  }
  void TakeBoth(const BookEntry& ours, const BookEntry& theirs) {
    const std::size_t theirIndex = Take(theirs, Origin::kTheirs);
    const std::size_t ourIndex = Take(ours, Origin::kOurs);
    merge.conflicts.push_back({MergeConflict::kPasswordsDiffer, ourIndex, theirIndex});
  }

  // An entry theirs holds: as it is there, with our version, or as the
  // base had it.
  void TakeTheirs(const BookEntry& theirs, const BookEntry* ours, const BookEntry* base) {
    if (ours && ours->password == theirs.password) {
      Take(theirs, Origin::kBoth);
    } else if (ours && base) {
      if (ours->password == base->password) {
        Take(theirs, Origin::kTheirs);
      } else if (theirs.password == base->password) {
        Take(*ours, Origin::kOurs);
      } else {
        TakeBoth(*ours, theirs);
      }
    } else if (ours) {
      TakeBoth(*ours, theirs);
    } else if (!base) {
      Take(theirs, Origin::kTheirs, true);
    } else if (theirs.password != base->password) {
      Take(theirs, Origin::kTheirs);
    }
  }

  // An entry only ours holds: added here, or changed here while theirs
  // deleted it; deleted when theirs deleted it unchanged.
  void TakeOnlyOurs(const BookEntry& ours, const BookEntry* base) {
    if (!base) {
      Take(ours, Origin::kOurs, true);
    } else if (ours.password != base->password) {
      Take(ours, Origin::kOurs);
    }
  }

  // A login one side added that equals a text of an entry only the other
  // side holds: the two cannot both stay, as the editor would not have
  // taken that login beside that entry.
  void FindTakenLogins() {
    std::unordered_multimap<std::string_view, std::size_t> ourTexts;
    std::unordered_multimap<std::string_view, std::size_t> theirTexts;
    for (std::size_t i = 0; i < merge.book.size(); ++i) {
      if (origins[i] == Origin::kBoth) continue;
      auto& texts = origins[i] == Origin::kOurs ? ourTexts : theirTexts;
      texts.emplace(merge.book[i].login, i);
      texts.emplace(merge.book[i].password, i);
    }
    std::set<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < merge.book.size(); ++i) {
      if (!addedOnOneSide[i]) continue;
      const bool ours = origins[i] == Origin::kOurs;
      const auto [first, last] = (ours ? theirTexts : ourTexts).equal_range(merge.book[i].login);
      for (auto other = first; other != last; ++other) {
        if (ours) {
          pairs.emplace(i, other->second);
        } else {
          pairs.emplace(other->second, i);
        }
      }
    }
    for (const auto& [ourIndex, theirIndex] : pairs) {
      merge.conflicts.push_back({MergeConflict::kLoginTaken, ourIndex, theirIndex});
    }
  }
};

}  // namespace

BookMerge MergeBooks(const BookEntries& base, const BookEntries& ours, const BookEntries& theirs) {
  const KeyedEntries keyedBase(base);
  const KeyedEntries keyedOurs(ours);
  const KeyedEntries keyedTheirs(theirs);
  MergeBuilder builder;
  builder.merge.book.reserve(std::max(ours.size(), theirs.size()));
  for (std::size_t i = 0; i < theirs.size(); ++i) {
    const EntryKey& key = keyedTheirs.keys[i];
    builder.TakeTheirs(theirs[i], keyedOurs.Find(key), keyedBase.Find(key));
  }
  for (std::size_t i = 0; i < ours.size(); ++i) {
    const EntryKey& key = keyedOurs.keys[i];
    if (!keyedTheirs.Find(key)) builder.TakeOnlyOurs(ours[i], keyedBase.Find(key));
  }
  builder.FindTakenLogins();
  std::sort(builder.merge.conflicts.begin(), builder.merge.conflicts.end(),
            [](const MergeConflict& a, const MergeConflict& b) {
              return std::make_pair(std::min(a.ours, a.theirs), std::max(a.ours, a.theirs)) <
                     std::make_pair(std::min(b.ours, b.theirs), std::max(b.ours, b.theirs));
            });
  return std::move(builder.merge);
}

BookEntries SettleConflicts(BookMerge& merge, const std::vector<MergeSide>& kept) {
  TK_CHECK(kept.size() == merge.conflicts.size());
  std::vector<bool> lost(merge.book.size(), false);
  for (std::size_t i = 0; i < merge.conflicts.size(); ++i) {
    const MergeConflict& conflict = merge.conflicts[i];
    lost[kept[i] == MergeSide::kOurs ? conflict.theirs : conflict.ours] = true;
  }
  BookEntries taken;
  BookEntries staying;
  staying.reserve(merge.book.size());
  for (std::size_t i = 0; i < merge.book.size(); ++i) {
    (lost[i] ? taken : staying).push_back(std::move(merge.book[i]));
  }
  merge.book = std::move(staying);
  merge.conflicts.clear();
  return taken;
}

}  // namespace pb
