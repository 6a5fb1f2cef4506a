#include "app/book/locked_copies.h"

#include <algorithm>
#include <new>
#include <optional>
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

constexpr const char* kDataFolder = "data\\";

DWORD LastError() {
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_GEN_FAILURE;
}

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// The files of the data folder matching `pattern` (a name with one *) whose
// names end in `ending` (the pattern alone would also let names through
// by their short 8.3 form), as data\ paths, sorted.
std::vector<std::string> DataFiles(const char* pattern, std::string_view ending) {
  std::vector<std::string> paths;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((std::string(kDataFolder) + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return paths;
  const std::string_view stem(pattern, std::string_view(pattern).find('*'));
  do {
    const std::string_view name(found.cFileName);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (name.substr(0, stem.size()) != stem || !EndsWith(name, ending)) continue;
    paths.push_back(kDataFolder + std::string(name));
  } while (FindNextFileA(search, &found) != 0);
  FindClose(search);
  std::sort(paths.begin(), paths.end());
  return paths;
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

// The whole file at `path`, no more than the format holds; nothing when it
// cannot be read.
std::optional<std::string> ReadSealed(const std::string& path) {
  OpenFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file.valid() || GetFileSizeEx(file.get(), &size) == 0 ||
      static_cast<uint64_t>(size.QuadPart) > kMostLockedFileSize) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() && (ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read,
                                  nullptr) == 0 ||
                         read != bytes.size())) {
    return std::nullopt;
  }
  return bytes;
}

// Seals the file at `path` anew under `now` when it opens under `old`; 0
// (also when it does not open), or the Win32 error of the replace.
DWORD Reseal(const std::string& path, const LockKey& old, const LockKey& now) {
  const std::optional<std::string> file = ReadSealed(path);
  if (!file) return 0;
  const OpenedBook opened = OpenLockedBookWithKey(*file, old);
  if (opened.status != LockedStatus::kOpened) return 0;
  const std::optional<std::string> sealed = SealBook(opened.texts, now);
  if (!sealed) return ERROR_DLL_NOT_FOUND;
  FileStamp seen;
  if (const DWORD error = StampFile(path.c_str(), seen); error != 0) return error;
  return ReplaceBookFile(path.c_str(), seen,
                         [&sealed](HANDLE out) { return WriteAll(out, *sealed); });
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

std::vector<std::string> ResealUnderNewKey(const LockKey& old, const LockKey& now,
                                           const std::string& lockedTarget) {
  std::vector<std::string> files{lockedTarget + kPreviousEnding};
  for (const auto& [pattern, ending] :
       {std::pair{"Book.unsaved-*", kUnsavedLockedCopyEnding},
        std::pair{"Dat.unsaved-*", kSealedCopyEnding},
        std::pair{"Dat.dat.damaged-*", kSealedCopyEnding}}) {
    for (std::string& path : DataFiles(pattern, ending)) files.push_back(std::move(path));
  }
  std::vector<std::string> left;
  for (const std::string& path : files) {
    if (Reseal(path, old, now) != 0) left.push_back(path);
  }
  return left;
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
