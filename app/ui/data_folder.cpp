#include "app/ui/data_folder.h"

#include <string>

#include "toolkit/base/win.h"

namespace pb {

namespace {

constexpr const char* kTitle = "Password Book";
// Windows paths, long forms included, are at most this many characters.
constexpr DWORD kLongestPath = 32768;

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string WorkingDirectory() {
  std::string path(kLongestPath, '\0');
  const DWORD length = GetCurrentDirectoryA(kLongestPath, path.data());
  path.resize(length < kLongestPath ? length : 0);
  return path;
}

// The executable's folder, without a trailing backslash; "" when unknown.
std::string ProgramFolder() {
  std::string path(kLongestPath, '\0');
  const DWORD length = GetModuleFileNameA(nullptr, path.data(), kLongestPath);
  if (length == 0 || length >= kLongestPath) return {};
  path.resize(length);
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

std::string Joined(const std::string& folder, const std::string& relative) {
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder + relative;
  return folder + "\\" + relative;
}

void ShowStartFailure(const std::string& message) {
  MessageBoxA(nullptr, message.c_str(), kTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace

bool FindDataFolder() {
  if (FileExists(kMainSkinPath)) return true;
  const std::string working = WorkingDirectory();
  const std::string program = ProgramFolder();
  if (!program.empty() && FileExists(Joined(program, kMainSkinPath)) &&
      SetCurrentDirectoryA(program.c_str()) != 0) {
    return true;
  }
  std::string searched = "\n" + Joined(working, kMainSkinPath);
  if (!program.empty() && program != working) searched += "\n" + Joined(program, kMainSkinPath);
  ShowStartFailure("Password Book cannot start: the picture " + std::string(kMainSkinPath) +
                   " is missing. It was looked for here:\n" + searched +
                   "\n\nStart Password Book in the folder that holds its data folder.");
  return false;
}

void ReportUnreadablePicture(const std::string& path) {
  ShowStartFailure("Password Book cannot start: the picture " +
                   Joined(WorkingDirectory(), path) +
                   " could not be read. The file may be damaged; copy it again from the "
                   "program's package.");
}

}  // namespace pb
