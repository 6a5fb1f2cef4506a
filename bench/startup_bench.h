#pragma once
// Start-up of a real program: from just before CreateProcess until the
// process has a visible top-level window, and its working set then.

#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "toolkit/base/win.h"
#include "toolkit/testing/child_process.h"

namespace bench {

// The working set of `process` in MB; < 0 when it cannot be read.
double WorkingSetMb(HANDLE process);

struct Launch {
  double shownMs = 0;       // CreateProcess to the first visible window
  double workingSetMb = 0;  // once the shown program waits for input
  double peakWorkingSetMb = 0;
  std::vector<std::string> modules;  // the mapped DLLs then, lower case, sorted
  std::string problem;      // "" when the window came up
};

// Starts `program` with `arguments` in `folder`, waits (up to `deadlineMs`)
// for a visible top-level window of the new process, reads its memory
// counters and its list of modules once it is idle, then ends it by its
// handle and waits for it.
Launch LaunchOnce(const std::string& program, const std::string& arguments,
                  const std::string& folder, double deadlineMs);

struct StartupResults {
  Summary shown;               // ms
  Summary workingSet;          // MB
  double peakWorkingSetMb = 0; // the largest peak of any run
  std::vector<std::string> modules;  // the DLLs of the first run that came up
  std::string problem;         // the first launch that failed, "" when none
};

// The launches of one program at one book size, summarised.
class StartupSeries {
 public:
  void Add(const Launch& launch);
  StartupResults Result() const;

 private:
  std::vector<double> shown_;
  std::vector<double> workingSet_;
  double peak_ = 0;
  std::vector<std::string> modules_;
  std::string problem_;
};

}  // namespace bench
