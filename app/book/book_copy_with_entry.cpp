/*
 * Gathers the book's texts and then the two new ones in a temporary list, and hands it to the
 * writer that fits the book's lock state.
 */
#include "app/book/book_copy_with_entry.h"

#include <memory>
#include <string>

#include "app/book/locked_file.h"
#include "app/book/record_file.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/lists/list_reorder.h"
#include "toolkit/lists/list_typed.h"

namespace pb {

namespace {

struct ListDeleter {
  void operator()(TkList* list) const { DELETELIST(list); }
};

}  // namespace

ExitSave WriteCopyWithEntry(std::string_view login, std::string_view password) {
  const bool locked = HasLockKey();
  // Its elements wipe their texts as the list goes.
  const std::unique_ptr<TkList, ListDeleter> copy(NEWLIST());
  if (!copy) return {ExitSave::kNowhere, {}, ERROR_NOT_ENOUGH_MEMORY, locked};
  TkList* const book = RecordBook();
  for (TkElement* element = FIRSTELEMENT(book); element != nullptr; element = NEXTELEMENT(book)) {
    ADDELEMENT_S(copy.get(), tk::StringValueOf(element).data());
  }
  for (const std::string_view text : {login, password}) {
    // A string_view need not end in a zero byte, which c_str() guarantees; this extra copy is
    // wiped once its text has been added.
    std::string held(text);
    ADDELEMENT_S(copy.get(), held.c_str());
    tk::WipeString(held);
  }
  ExitSave kept{ExitSave::kCopied, {}, 0, locked};
  const DWORD error = locked ? WriteUnsavedLockedCopy(copy.get(), kept.copy)
                             : WriteUnsavedCopy(copy.get(), kept.copy);
  // A failure builds a fresh result, so any path the writer may have put in kept.copy is not
  // reported.
  if (error != 0) return {ExitSave::kNowhere, {}, error, locked};
  return kept;
}

}  // namespace pb
