#include "app/ui/e2e/book_process.h"

#include <filesystem>

#include "app/book/record_file.h"
#include "app/ui/controls/gadget_numbers.h"
#include "toolkit/testing/pump.h"
#include "toolkit/windows/window_classes.h"

namespace tktest {

namespace fs = std::filesystem;

namespace {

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
  CopyPictures(PB_DATA_DIR, data.string(), withMainSkin ? nullptr : "Forms.png");
}

void TestFolder::WriteRecordFile(const std::string& bytes) const {
  fs::create_directories(fs::path(path_) / "data");
  WriteWholeFile(RecordFilePath(), bytes);
}

std::string TestFolder::CopyProgram() const {
  const fs::path copy = fs::path(path_) / fs::path(PB_EXE_PATH).filename();
  fs::copy_file(PB_EXE_PATH, copy, fs::copy_options::overwrite_existing);
  return copy.string();
}

bool TestFolder::HasRecordFile() const { return fs::exists(RecordFilePath()); }

std::string TestFolder::RecordFile() const {
  // A save replaces the file by renaming its temporary file over it, which
  // Windows refuses while the file is open without delete sharing, and Wine
  // while it is open at all: the program then reports "Access denied".  So
  // the file is read with every sharing, and not while the temporary file
  // of a save is there.
  PumpUntil([&] {
    return GetFileAttributesA((RecordFilePath() + pb::kTemporaryRecordEnding).c_str()) ==
           INVALID_FILE_ATTRIBUTES;
  });
  const HANDLE file = CreateFileA(RecordFilePath().c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char block[4096];
  DWORD read = 0;
  while (ReadFile(file, block, sizeof block, &read, nullptr) != FALSE && read > 0) {
    bytes.append(block, read);
  }
  CloseHandle(file);
  return bytes;
}

BookProcess::BookProcess(const TestFolder& folder) : BookProcess(PB_EXE_PATH, folder.Path()) {}

BookProcess::BookProcess(const std::string& program, const std::string& workingDirectory)
    : ChildProcess(program, "", workingDirectory) {}

HWND BookProcess::WaitMainWindow() {
  HWND found = nullptr;
  PumpUntil([&] {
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
    const bool main = HasClass(window, tk::ToolkitClassName(1).c_str());
    if (!main && GetDlgItem(window, pb::kLoginField) != nullptr) return window;
  }
  return nullptr;
}

HWND BookProcess::WaitEditorWindow() {
  HWND found = nullptr;
  // Topmost comes after every gadget of the editor has been made.
  PumpUntil([&] {
    found = EditorWindow();
    return found != nullptr && (GetWindowLongA(found, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  });
  return found;
}

HWND BookProcess::WaitMessageBox(std::chrono::milliseconds deadline) {
  HWND found = nullptr;
  PumpUntil(
      [&] {
        for (HWND window : VisibleWindows()) {
          if (HasClass(window, "#32770")) found = window;
        }
        return found != nullptr || !Running();
      },
      deadline);
  return found;
}

}  // namespace tktest
