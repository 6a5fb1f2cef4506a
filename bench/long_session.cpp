#include "bench/long_session.h"

#include <string>
#include <utility>
#include <vector>

#include "app/ui/controls/gadget_numbers.h"
#include "bench/startup_bench.h"
#include "toolkit/base/win.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"
#include "toolkit/windows/window_classes.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

struct WindowSearch {
  DWORD processId;
  HWND main;
  HWND editor;
};

bool HasClass(HWND window, const char* name) {
  char buffer[64] = {};
  GetClassNameA(window, buffer, sizeof buffer);
  return std::string(buffer) == name;
}

bool Topmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// The main window once topmost (its last start-up step) and the editor once
// topmost (the last step of its opening, after every gadget is made).
BOOL CALLBACK FindWindows(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !IsWindowVisible(window) || !Topmost(window)) return TRUE;
  if (HasClass(window, tk::ToolkitClassName(1).c_str())) {
    search->main = window;
  } else if (GetDlgItem(window, pb::kLoginField) != nullptr) {
    search->editor = window;
  }
  return TRUE;
}

WindowSearch Windows(DWORD processId) {
  WindowSearch search{processId, nullptr, nullptr};
  EnumWindows(FindWindows, reinterpret_cast<LPARAM>(&search));
  return search;
}

POINT CentreOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class EditorDriver {
 public:
  EditorDriver(const tktest::ChildProcess& process, HWND main)
      : process_(process), add_(CentreOf(GetDlgItem(main, pb::kAddButton))) {}

  // One press on the add button, as a user makes it: the editor opens and
  // follows the held button, the release ends that, a click on its close
  // mark closes it.  Gives the opening's time in ms, < 0 when a step failed.
  double OpenAndClose() {
    const double start = NowMs();
    tktest::LeftPress(add_);
    HWND editor = nullptr;
    // The editor is complete and its move loop runs once the press is
    // handled.
    if (!tktest::PumpUntil([&] {
          editor = Windows(process_.Id()).editor;
          return editor != nullptr && process_.ThreadState().hwndMoveSize == editor;
        }, 10s)) {
      return -1;
    }
    const double opened = NowMs() - start;
    tktest::LeftRelease(add_);
    if (!tktest::PumpUntil([&] { return process_.ThreadState().hwndMoveSize == nullptr; }, 10s)) {
      return -1;
    }
    tktest::LeftClick(CentreOf(GetDlgItem(editor, pb::kCloseMark)));
    if (!tktest::PumpUntil([&] { return IsWindow(editor) == FALSE; }, 10s)) return -1;
    return opened;
  }

 private:
  const tktest::ChildProcess& process_;
  const POINT add_;
};

}  // namespace

void MeasureEditorSession(const std::string& program, const std::string& folder, int cycles,
                          SessionResults& results) {
  results.cycles = cycles;
  tktest::ChildProcess process(program, "", folder);
  HWND main = nullptr;
  if (!process.Started() ||
      !tktest::PumpUntil([&] { return (main = Windows(process.Id()).main) != nullptr; }, 300s)) {
    results.problem = "the program showed no main window";
    return;
  }
  EditorDriver driver(process, main);
  // The first opening makes what every later one reuses.
  if (driver.OpenAndClose() < 0) {
    results.problem = "the editor's first opening failed";
    return;
  }
  WaitForInputIdle(process.Handle(), 10000);
  results.editorBeforeMb = WorkingSetMb(process.Handle());
  std::vector<double> openings;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    const double opened = driver.OpenAndClose();
    if (opened < 0) {
      results.problem = "opening " + std::to_string(cycle + 2) + " of the editor failed";
      return;
    }
    openings.push_back(opened);
  }
  WaitForInputIdle(process.Handle(), 10000);
  results.editorAfterMb = WorkingSetMb(process.Handle());
  results.editorOpening = Summarise(std::move(openings));
}

}  // namespace bench
