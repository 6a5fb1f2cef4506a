#include "bench/startup_bench.h"

#include <algorithm>
#include <cctype>

#include "toolkit/base/win.h"

#include <psapi.h>

namespace bench {
namespace {

constexpr double kBytesPerMb = 1024.0 * 1024.0;
// The shown program is measured once it waits for input, so that its first
// paint counts; a program that never gets there is measured anyway.
constexpr DWORD kIdleWaitMs = 10000;

struct WindowSearch {
  DWORD processId;
  bool found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && IsWindowVisible(window)) {
    search->found = true;
    return FALSE;
  }
  return TRUE;
}

bool HasVisibleWindow(DWORD processId) {
  WindowSearch search{processId, false};
  EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The DLLs mapped into `process` (the program itself left out), by file
// name in lower case, sorted.
std::vector<std::string> ModulesOf(HANDLE process) {
  std::vector<HMODULE> handles(512);
  DWORD bytes = 0;
  if (!EnumProcessModules(process, handles.data(), static_cast<DWORD>(handles.size() * sizeof(HMODULE)),
                          &bytes)) {
    return {};
  }
  handles.resize(std::min<std::size_t>(handles.size(), bytes / sizeof(HMODULE)));
  std::vector<std::string> names;
  for (const HMODULE module : handles) {
    char name[MAX_PATH] = {};
    if (GetModuleBaseNameA(process, module, name, MAX_PATH) == 0) continue;
    std::string lowered(name);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowered.ends_with(".dll")) names.push_back(lowered);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

double WorkingSetMb(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return -1;
  return static_cast<double>(counters.WorkingSetSize) / kBytesPerMb;
}

Launch LaunchOnce(const std::string& program, const std::string& arguments,
                  const std::string& folder, double deadlineMs) {
  Launch launch;
  const double start = NowMs();
  tktest::ChildProcess process(program, arguments, folder);
  if (!process.Started()) {
    launch.problem = "CreateProcess failed, error " + std::to_string(GetLastError());
    return launch;
  }
  // Polled each millisecond: the window's appearance sends this process no
  // message to wait for.
  while (!HasVisibleWindow(process.Id())) {
    if (!process.Running()) {
      launch.problem = "the program ended before showing a window";
      return launch;
    }
    if (NowMs() - start > deadlineMs) {
      launch.problem = "no visible window within the deadline";
      return launch;
    }
    Sleep(1);
  }
  launch.shownMs = NowMs() - start;
  WaitForInputIdle(process.Handle(), kIdleWaitMs);
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(process.Handle(), &counters, sizeof counters)) {
    launch.workingSetMb = static_cast<double>(counters.WorkingSetSize) / kBytesPerMb;
    launch.peakWorkingSetMb = static_cast<double>(counters.PeakWorkingSetSize) / kBytesPerMb;
  } else {
    launch.problem = "GetProcessMemoryInfo failed, error " + std::to_string(GetLastError());
  }
  launch.modules = ModulesOf(process.Handle());
  return launch;
}

void StartupSeries::Add(const Launch& launch) {
  if (!launch.problem.empty()) {
    if (problem_.empty()) problem_ = launch.problem;
    return;
  }
  shown_.push_back(launch.shownMs);
  workingSet_.push_back(launch.workingSetMb);
  peak_ = std::max(peak_, launch.peakWorkingSetMb);
  if (modules_.empty()) modules_ = launch.modules;
}

StartupResults StartupSeries::Result() const {
  return {Summarise(shown_), Summarise(workingSet_), peak_, modules_, problem_};
}

}  // namespace bench
