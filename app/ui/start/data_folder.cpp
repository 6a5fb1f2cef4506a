#include "app/ui/start/data_folder.h"

#include <string>

#include "app/ui/start/message_lines.h"
#include "toolkit/base/win.h"

namespace pb {

namespace {

constexpr const char* kTitle = "Password Book";
// Windows paths, long forms included, are at most this many characters.
constexpr DWORD kLongestPath = 32768;

EditorPictureReporter g_editorPictureReporter = nullptr;

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), narrow.data(),
                      bytes, nullptr, nullptr);
  return narrow;
}

std::wstring Widened(const std::string& text) {
  if (text.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// Folders are read in UTF-16, which has no length limit of its own: an
// ANSI read of a folder longer than MAX_PATH fails, and the program would
// then look in the wrong place and call a picture missing that is there.
std::wstring WorkingDirectory() {
  std::wstring path(kLongestPath, L'\0');
  const DWORD length = GetCurrentDirectoryW(kLongestPath, path.data());
  path.resize(length < kLongestPath ? length : 0);
  return path;
}

// The executable's folder, without a trailing backslash; "" when unknown.
std::wstring ProgramFolder() {
  std::wstring path(kLongestPath, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), kLongestPath);
  if (length == 0 || length >= kLongestPath) return {};
  path.resize(length);
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring{} : path.substr(0, slash);
}

std::wstring Joined(const std::wstring& folder, const std::wstring& relative) {
  if (folder.empty() || folder.back() == L'\\' || folder.back() == L'/') return folder + relative;
  return folder + L"\\" + relative;
}

// Whether the file is there, whatever the length of its path: a path of
// MAX_PATH or more is asked for in its long form ("\\?\" before a drive
// path), which takes backslashes only.
bool FileExists(std::wstring path) {
  if (path.size() >= MAX_PATH && path.size() > 2 && path[1] == L':') {
    for (wchar_t& c : path) {
      if (c == L'/') c = L'\\';
    }
    path = L"\\\\?\\" + path;
  }
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FitsFiles(const std::wstring& folder) { return folder.size() <= kLongestFolderPath; }

void ShowStartFailure(const std::string& message) {
  MessageBoxA(nullptr, MessageBoxLines(message).c_str(), kTitle,
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

std::string TooLongMessage(const std::wstring& folder) {
  return "Password Book cannot start: the path of the folder that holds its data folder is "
         "too long.\n\n" +
         Narrow(folder) + "\n\nhas " + std::to_string(folder.size()) +
         " characters; Password Book can work in a folder whose path has at most " +
         std::to_string(kLongestFolderPath) +
         ". Move the Password Book folder to a place with a shorter path.";
}

std::string MissingMessage(const std::wstring& working, const std::wstring& program) {
  const std::wstring skin = Widened(kMainSkinPath);
  std::string searched = "\n" + Narrow(Joined(working, skin));
  if (!program.empty() && program != working) searched += "\n" + Narrow(Joined(program, skin));
  return "Password Book cannot start: the picture " + std::string(kMainSkinPath) +
         " is missing. It was looked for here:\n" + searched +
         "\n\nStart Password Book in the folder that holds its data folder.";
}

}  // namespace

std::optional<std::string> DataFolderProblem() {
  const std::wstring skin = Widened(kMainSkinPath);
  const std::wstring working = WorkingDirectory();
  const std::wstring program = ProgramFolder();
  std::optional<std::wstring> tooLong;
  for (const std::wstring& folder : {working, program}) {
    if (folder.empty() || !FileExists(Joined(folder, skin))) continue;
    if (FitsFiles(folder)) return std::nullopt;
    if (!tooLong) tooLong = folder;
  }
  if (tooLong) return TooLongMessage(*tooLong);
  return MissingMessage(working, program);
}

bool FindDataFolder() {
  const std::optional<std::string> problem = DataFolderProblem();
  if (problem) {
    ShowStartFailure(*problem);
    return false;
  }
  const std::wstring working = WorkingDirectory();
  if (FitsFiles(working) && FileExists(Joined(working, Widened(kMainSkinPath)))) return true;
  if (SetCurrentDirectoryW(ProgramFolder().c_str()) != 0) return true;
  ShowStartFailure("Password Book cannot start: its folder\n" + Narrow(ProgramFolder()) +
                   "\ncould not be made the working folder.");
  return false;
}

void ReportUnreadablePicture(const std::string& path) {
  ShowStartFailure("Password Book cannot start: the picture " +
                   Narrow(Joined(WorkingDirectory(), Widened(path))) +
                   " could not be read. The file may be damaged; copy it again from the "
                   "program's package.");
}

void ReportUnreadableEditorPicture(const std::string& path, HWND owner) {
  if (EditorPictureReporter reporter = g_editorPictureReporter) {
    reporter(path);
    return;
  }
  MessageBoxA(owner,
              MessageBoxLines("The picture " + Narrow(Joined(WorkingDirectory(), Widened(path))) +
                              " could not be read, so the entry window cannot be drawn whole. "
                              "The file may be damaged; copy it again from the program's "
                              "package.")
                  .c_str(),
              kTitle, MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

void SetEditorPictureReporter(EditorPictureReporter reporter) {
  g_editorPictureReporter = reporter;
}

}  // namespace pb
