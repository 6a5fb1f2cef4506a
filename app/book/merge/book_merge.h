#pragma once
// The three-way merge of two versions of one book that parted from a common
// one (the base): this program's book (ours) and the record file as another
// copy of the program left it (theirs).  An entry is known by its login.
// Pure: no file, no window; both builds test it.  Every text is a secret,
// wiped when the entry that holds it goes.

#include <cstddef>
#include <string>
#include <vector>

namespace pb {

// One entry of a book: a login and its password.
struct BookEntry {
  BookEntry() = default;
  BookEntry(std::string entryLogin, std::string entryPassword);
  BookEntry(const BookEntry&) = default;
  BookEntry(BookEntry&&) noexcept = default;
  BookEntry& operator=(const BookEntry&) = default;
  BookEntry& operator=(BookEntry&&) noexcept = default;
  ~BookEntry();
  bool operator==(const BookEntry&) const = default;

  std::string login;
  std::string password;
};
using BookEntries = std::vector<BookEntry>;

// Which of the two versions an entry of the merge comes from.
enum class MergeSide { kOurs, kTheirs };

// Two entries of the merge that cannot both stay; the user keeps one.
struct MergeConflict {
  enum Kind {
    kPasswordsDiffer,  // one login, whose password the two sides set differently
    kLoginTaken,       // a login added on one side equals a text of the other's entry
  } kind;
  std::size_t ours;    // the entry of our side, an index into BookMerge::book
  std::size_t theirs;  // the entry of their side, the same way
};

// What MergeBooks makes: the merged entries in their order, and the
// conflicts, of which both entries are in `book` until SettleConflicts
// takes out the one not kept.
struct BookMerge {
  BookEntries book;
  std::vector<MergeConflict> conflicts;
};

// Merges `ours` and `theirs` against `base`.  A change on one side only is
// taken, the same change on both once; an entry added on either side is
// added; one deleted on one side is deleted when the other left it as it
// was, and kept (changed) when the other changed its password.  The order
// is theirs, then what only ours holds, in our order.  A password set
// differently on both sides (also by two adds of one login), and a login
// added on one side that equals a login or a password of an entry only the
// other side holds, are conflicts.  A login held twice by one version is
// matched occurrence by occurrence, so that no entry is ever lost.
BookMerge MergeBooks(const BookEntries& base, const BookEntries& ours, const BookEntries& theirs);

// Keeps, for each conflict in turn, the side `kept` names (one per
// conflict, in order) and takes the other entry out of merge.book; an
// entry that lost any conflict goes.  Afterwards merge.conflicts is empty.
// The entries taken out, in the book's order.
BookEntries SettleConflicts(BookMerge& merge, const std::vector<MergeSide>& kept);

}  // namespace pb
