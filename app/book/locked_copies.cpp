#include "app/book/locked_copies.h"

#include <new>
#include <stdexcept>
#include <string_view>

#include "app/book/file_move.h"
#include "app/book/file_replace.h"
#include "app/book/locked_file.h"
#include "app/book/open_file.h"
#include "app/book/record_file.h"
#include "app/book/record_file_copies.h"
#include "toolkit/lists/list_reorder.h"
#include "toolkit/lists/list_typed.h"

namespace pb {
namespace {

DWORD LastError() {
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_GEN_FAILURE;
}

// The plain copies: damaged record files (not their sealed copies) and
// unsaved copies, each with the name of its sealed copy.
struct PlainCopy {
  std::string path;
  std::string sealed;
};

std::vector<PlainCopy> PlainCopies() {
  std::vector<PlainCopy> copies;
  for (const std::string& path : DataFiles("Dat.dat.damaged-*", "")) {
    if (!EndsWith(path, kSealedCopyEnding)) copies.push_back({path, path + kSealedCopyEnding});
  }
  for (const std::string& path : DataFiles("Dat.unsaved-*", kUnsavedCopyEnding)) {
    const std::string stem = path.substr(0, path.size() - std::string_view(kUnsavedCopyEnding).size());
    copies.push_back({path, stem + kSealedCopyEnding});
  }
  return copies;
}

// The entries of the record-file copy at `path`, read as a load reads
// them (a damaged line as well as it can be); 0, or why not.
DWORD ReadCopy(const std::string& path, TkList* entries) {
  OpenFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return LastError();
  int64_t firstDamagedLine = 0;
  try {
    return ReadRecords(file.get(), entries, firstDamagedLine) ? 0 : ERROR_READ_FAULT;
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  } catch (const std::length_error&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
}

// Seals one plain copy beside itself and deletes it; 0, or the Win32 error
// that left it (the sealed copy is then removed again, unless the plain
// one could not be deleted: both stay then, and the plain one is named).
DWORD SealCopy(const PlainCopy& copy) {
  TkList* entries = NEWLIST();
  if (entries == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  DWORD error = ReadCopy(copy.path, entries);
  if (error == 0) {
    tk::SecretTexts texts = TextsOf(entries);
    error = WriteSealedFile(texts, copy.sealed);
    WipeTexts(texts);
  }
  DELETELIST(entries);
  if (error != 0) return error;
  return DeleteHeldFile(copy.path.c_str());
}

}  // namespace

PlainFilesSealed SealPlainFiles() {
  PlainFilesSealed done;
  for (const PlainCopy& copy : PlainCopies()) {
    const DWORD error = SealCopy(copy);
    if (error == 0) {
      done.sealed.push_back(copy.sealed);
    } else {
      done.notSealed.push_back({copy.path, error});
    }
  }
  // Through a link the plain book is the file it leads to: deleting the
  // link alone would leave that file in the clear.
  std::string target;
  if (ResolveFile(kRecordFilePath, target) != 0) target = kRecordFilePath;
  done.recordFile = target;
  done.recordFileError = DeleteHeldFile(target.c_str());
  if (done.recordFileError == 0 && target != kRecordFilePath) {
    done.recordFileError = DeleteHeldFile(kRecordFilePath);
  }
  return done;
}

std::vector<std::string> UnsavedCopies() {
  std::vector<std::string> copies = DataFiles("Dat.unsaved-*", kUnsavedCopyEnding);
  for (std::string& path : DataFiles("Dat.unsaved-*", kSealedCopyEnding)) {
    copies.push_back(std::move(path));
  }
  for (std::string& path : DataFiles("Book.unsaved-*", kUnsavedLockedCopyEnding)) {
    copies.push_back(std::move(path));
  }
  return copies;
}

}  // namespace pb
