#include "bench/unlock_bench.h"

#include <chrono>
#include <utility>

#include "app/book/lock/locked_format.h"
#include "app/book/locked_file.h"
#include "app/book/record_book.h"
#include "app/book/record_file.h"
#include "app/ui/controls/gadget_numbers.h"
#include "bench/startup_bench.h"
#include "toolkit/base/win.h"
#include "toolkit/lists/list_reorder.h"
#include "toolkit/testing/child_process.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"
#include "toolkit/windows/window_classes.h"

#include <psapi.h>

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMaster = "bench unlock password";
constexpr Repeat kDerivationRepeat{15, 10000};
// A start on 10,000 entries and a derivation take well under this.
constexpr auto kStepDeadline = 60s;

bool Topmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// The process's unlock window once complete (topmost, its field focused),
// or its main window once topmost with `rows` rows (its last step after an
// unlock); 0 when there is none.
HWND UnlockWindow(const tktest::ChildProcess& process) {
  for (const HWND window : process.VisibleWindows()) {
    const HWND field = GetDlgItem(window, pb::kMasterField);
    if (field != nullptr && Topmost(window) && process.ThreadState().hwndFocus == field) {
      return window;
    }
  }
  return nullptr;
}

HWND FullMainWindow(const tktest::ChildProcess& process, int rows) {
  for (const HWND window : process.VisibleWindows()) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) != tk::ToolkitClassName(1) || !Topmost(window)) continue;
    const HWND list = GetDlgItem(window, pb::kLoginList);
    if (list != nullptr && SendMessageA(list, LB_GETCOUNT, 0, 0) == rows) return window;
  }
  return nullptr;
}

POINT CentreOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

double PeakMb(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return -1;
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// Types the master password into the open unlock window and times Enter
// to the main window with every row; the main window comes back in
// `main`; < 0 when a step failed.
double UnlockOnce(const tktest::ChildProcess& process, int rows, HWND& main) {
  HWND window = nullptr;
  if (!tktest::PumpUntil([&] { return (window = UnlockWindow(process)) != nullptr; },
                         kStepDeadline)) {
    return -1;
  }
  const HWND field = GetDlgItem(window, pb::kMasterField);
  tktest::TypeText(kMaster);
  const auto typed = static_cast<LRESULT>(std::string(kMaster).size());
  if (!tktest::PumpUntil([&] { return SendMessageA(field, WM_GETTEXTLENGTH, 0, 0) == typed; })) {
    return -1;
  }
  const double start = NowMs();
  tktest::PressKey(VK_RETURN);
  // Polled: the shown list sends this process no message to wait for.
  while ((main = FullMainWindow(process, rows)) == nullptr) {
    if (!process.Running() || NowMs() - start > 60000) return -1;
    Sleep(1);
  }
  return NowMs() - start;
}

// The folder with the pictures and the book sealed at the default cost as
// data\Book.locked (made by the program's own code in this process);
// false when a step failed.
bool PrepareLockedFolder(const std::string& pictures, const std::vector<SampleEntry>& entries,
                         const std::string& folder) {
  char home[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, home);
  bool made = MakeDataFolder(folder) && CopyPictures(pictures, folder + "\\data") &&
              WriteWholeFile(folder + "\\data\\Dat.dat", RecordFileBytes(entries)) &&
              SetCurrentDirectoryA(folder.c_str());
  if (made) {
    DELETELIST(pb::RecordBook());
    pb::CreateRecordBook();
    pb::LoadRecordFile();
    made = static_cast<bool>(pb::SetMasterPassword(pb::RecordBook(), kMaster)) &&
           DeleteFileA(pb::kRecordFilePath) != 0;
    pb::ForgetLockKey();
    DELETELIST(pb::RecordBook());
    pb::CreateRecordBook();
  }
  SetCurrentDirectoryA(home);
  return made;
}

}  // namespace

UnlockResults MeasureUnlocks(const std::string& program, const std::string& pictures,
                             const std::vector<SampleEntry>& entries, const std::string& folder,
                             int unlocks) {
  UnlockResults results;
  const int rows = static_cast<int>(entries.size());
  // The plain book first, in the same folder: the start-up's idle working set.
  if (!MakeDataFolder(folder) || !CopyPictures(pictures, folder + "\\data") ||
      !WriteWholeFile(folder + "\\data\\Dat.dat", RecordFileBytes(entries))) {
    results.problem = "the plain book's folder could not be made";
    return results;
  }
  {
    tktest::ChildProcess process(program, "", folder);
    if (!tktest::PumpUntil([&] { return FullMainWindow(process, rows) != nullptr; },
                           kStepDeadline)) {
      results.problem = "the plain book showed no full list";
      return results;
    }
    WaitForInputIdle(process.Handle(), 10000);
    results.plainMb = WorkingSetMb(process.Handle());
  }
  if (!PrepareLockedFolder(pictures, entries, folder)) {
    results.problem = "the locked book could not be made";
    return results;
  }
  std::vector<double> times;
  for (int run = 0; run < unlocks; ++run) {
    tktest::ChildProcess process(program, "", folder);
    HWND main = nullptr;
    const double taken = UnlockOnce(process, rows, main);
    if (taken < 0) {
      results.problem = "unlock " + std::to_string(run + 1) + " did not show the full list";
      return results;
    }
    times.push_back(taken);
    if (run + 1 < unlocks) continue;
    // The last start goes on: idle, then locked and unlocked again and again.
    WaitForInputIdle(process.Handle(), 10000);
    results.unlockedMb = WorkingSetMb(process.Handle());
    for (int cycle = 0; cycle < kLockCycles; ++cycle) {
      tktest::LeftClick(CentreOf(GetDlgItem(main, pb::kLockButton)));
      if (UnlockOnce(process, rows, main) < 0) {
        results.problem = "lock and unlock " + std::to_string(cycle + 1) + " failed";
        return results;
      }
    }
    WaitForInputIdle(process.Handle(), 10000);
    results.afterCyclesMb = WorkingSetMb(process.Handle());
    results.peakMb = PeakMb(process.Handle());
  }
  results.enterToList = Summarise(std::move(times));
  return results;
}

double DeriveOnceMs() {
  const std::string salt(pb::kLockSaltSize, 's');
  const double start = NowMs();
  const bool derived = pb::Argon2id(kMaster, salt, pb::kDefaultLockCost, pb::kGcmKeySize).has_value();
  const double taken = NowMs() - start;
  return derived ? taken : -1;
}

Summary MeasureDerivation() {
  const std::string salt(pb::kLockSaltSize, 's');
  bool derived = true;
  const Summary summary = Measure(kDerivationRepeat, [] {}, [&] {
    derived = derived && pb::Argon2id(kMaster, salt, pb::kDefaultLockCost, pb::kGcmKeySize);
  });
  return derived ? summary : Summary{};
}

}  // namespace bench
