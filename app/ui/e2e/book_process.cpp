#include "app/ui/e2e/book_process.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/ui/e2e/waiting.h"
#include "toolkit/windows/window_classes.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const std::string& bytes) {
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const auto b = (static_cast<unsigned char>(bytes[i]) << 16) |
                   (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                   static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(b >> shift) & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const auto b = static_cast<unsigned char>(bytes[i]) << 16;
    out += kAlphabet[(b >> 18) & 63];
    out += kAlphabet[(b >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const auto b = (static_cast<unsigned char>(bytes[i]) << 16) |
                   (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += kAlphabet[(b >> 18) & 63];
    out += kAlphabet[(b >> 12) & 63];
    out += kAlphabet[(b >> 6) & 63];
    out += '=';
  }
  return out;
}

struct WindowSearch {
  DWORD processId;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && IsWindowVisible(window)) search->windows.push_back(window);
  return TRUE;
}

bool HasClass(HWND window, const char* name) {
  char buffer[64] = {};
  GetClassNameA(window, buffer, sizeof buffer);
  return std::string(buffer) == name;
}

}  // namespace

TestFolder::TestFolder(const std::string& name) : path_(std::string(PB_E2E_WORK_DIR) + "\\" + name) {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
  fs::create_directories(path_);
}

void TestFolder::AddPictures(bool withMainSkin) const {
  const fs::path data = fs::path(path_) / "data";
  fs::create_directories(data);
  for (const auto& entry : fs::directory_iterator(PB_DATA_DIR)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".png" && extension != ".bmp") continue;
    if (!withMainSkin && entry.path().filename() == "Forms.png") continue;
    fs::copy_file(entry.path(), data / entry.path().filename(),
                  fs::copy_options::overwrite_existing);
  }
}

void TestFolder::WriteRecordFile(const std::string& bytes) const {
  fs::create_directories(fs::path(path_) / "data");
  std::ofstream(RecordFilePath(), std::ios::binary) << bytes;
}

std::string TestFolder::CopyProgram() const {
  const fs::path copy = fs::path(path_) / fs::path(PB_EXE_PATH).filename();
  fs::copy_file(PB_EXE_PATH, copy, fs::copy_options::overwrite_existing);
  return copy.string();
}

bool TestFolder::HasRecordFile() const { return fs::exists(RecordFilePath()); }

std::string TestFolder::RecordFile() const {
  std::ifstream file(RecordFilePath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string RecordFileOf(const std::vector<std::string>& texts) {
  std::string file;
  for (const std::string& text : texts) file += Base64(text) + "\r\n";
  return file;
}

BookProcess::BookProcess(const TestFolder& folder) : BookProcess(PB_EXE_PATH, folder.Path()) {}

BookProcess::BookProcess(const std::string& program, const std::string& workingDirectory) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  std::string commandLine = "\"" + program + "\"";
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      workingDirectory.c_str(), &startup, &process_)) {
    process_ = {};
  }
}

BookProcess::~BookProcess() {
  if (process_.hProcess == nullptr) return;
  if (Running()) {
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

std::vector<HWND> BookProcess::VisibleWindows() const {
  WindowSearch search{process_.dwProcessId, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.windows;
}

HWND BookProcess::WaitMainWindow() {
  HWND found = nullptr;
  WaitUntil([&] {
    for (HWND window : VisibleWindows()) {
      // Topmost is the last step before the program waits for input.
      const bool topmost = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
      if (HasClass(window, tk::ToolkitClassName(1).c_str()) && topmost) found = window;
    }
    return found != nullptr;
  });
  return found;
}

HWND BookProcess::EditorWindow() const {
  for (HWND window : VisibleWindows()) {
    if (!HasClass(window, tk::ToolkitClassName(1).c_str()) && GetDlgItem(window, 7) != nullptr) return window;
  }
  return nullptr;
}

HWND BookProcess::WaitEditorWindow() {
  HWND found = nullptr;
  // Topmost comes after every gadget of the editor has been made.
  WaitUntil([&] {
    found = EditorWindow();
    return found != nullptr && (GetWindowLongA(found, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  });
  return found;
}

HWND BookProcess::WaitMessageBox() {
  HWND found = nullptr;
  WaitUntil([&] {
    for (HWND window : VisibleWindows()) {
      if (HasClass(window, "#32770")) found = window;
    }
    return found != nullptr;
  });
  return found;
}

std::optional<DWORD> BookProcess::WaitExit(DWORD milliseconds) {
  if (process_.hProcess == nullptr) return std::nullopt;
  if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) return std::nullopt;
  DWORD status = 0;
  GetExitCodeProcess(process_.hProcess, &status);
  return status;
}

bool BookProcess::Running() const {
  return process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

GUITHREADINFO BookProcess::ThreadState() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(process_.dwThreadId, &info);
  return info;
}

}  // namespace e2e
