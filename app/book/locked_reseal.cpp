#include "app/book/locked_reseal.h"

#include <optional>
#include <utility>

#include "app/book/file_replace.h"
#include "app/book/open_file.h"
#include "app/book/record_file_copies.h"

namespace pb {
namespace {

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

std::vector<std::string> ResealUnderNewKey(const LockKey& old, const LockKey& now,
                                           const std::string& previous) {
  std::vector<std::string> files{previous};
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

}  // namespace pb
