#include "app/book/record_file_copies.h"

#include <algorithm>
#include <cstdio>

namespace pb {
namespace {

constexpr const char* kDataFolder = "data\\";

// Names tried before a copy gives up: two saves a second for a minute.
constexpr int kNameAttempts = 120;

DWORD LastError() {
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_GEN_FAILURE;
}

bool NameTaken(DWORD error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

// "<stem>YYYYMMDD-HHMMSS[-n]<suffix>" for attempt n (no number for the
// first), the time being this run's local time when the copy began.
std::string StampedName(const SYSTEMTIME& now, const char* stem, const char* suffix, int attempt) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay,
                now.wHour, now.wMinute, now.wSecond);
  std::string name = std::string(stem) + stamp;
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + suffix;
}

}  // namespace

DWORD KeepDamagedRecordFile(const char* recordPath, std::string& path) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 1; attempt <= kNameAttempts && NameTaken(error); ++attempt) {
    path = StampedName(now, "data\\Dat.dat.damaged-", "", attempt);
    error = CopyFileA(recordPath, path.c_str(), TRUE) != 0 ? 0 : LastError();
  }
  return error;
}

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

std::vector<std::string> DataFiles(const char* pattern, std::string_view ending) {
  // The pattern alone would also let names through by their short 8.3 form.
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

HANDLE CreateUnsavedCopy(const char* stem, const char* ending, std::string& path) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  HANDLE file = INVALID_HANDLE_VALUE;
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 1; attempt <= kNameAttempts && NameTaken(error); ++attempt) {
    path = StampedName(now, stem, ending, attempt);
    // CREATE_NEW: an earlier copy is never overwritten.
    file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    error = file != INVALID_HANDLE_VALUE ? 0 : LastError();
  }
  if (file == INVALID_HANDLE_VALUE) SetLastError(error);
  return file;
}

}  // namespace pb
