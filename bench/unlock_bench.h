#pragma once
// The locked book's unlock: the key derivation alone in this process, and
// the real program from Enter on the right master password to its shown
// list with every entry; the program's working set unlocked and idle
// against the same book without a lock, after a first unlock and after
// 20 locks and unlocks.

#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/sample_book.h"

namespace bench {

struct UnlockResults {
  Summary enterToList;         // ms, Enter on the right password to the full list shown
  double plainMb = 0;          // working set of the program on the plain book, idle
  double unlockedMb = 0;       // the same book locked, idle after the first unlock
  double afterCyclesMb = 0;    // after kLockCycles more locks and unlocks
  double peakMb = 0;           // the largest working set the locked run ever had
  std::string problem;         // what went wrong first, "" when every step held
};

// Locks and unlocks after the first unlock.
inline constexpr int kLockCycles = 20;

// Unlocks of the real `program` in `folder` (made afresh, with the
// pictures from `pictures`): the book of `entries` sealed at the default
// cost, `unlocks` starts timed from Enter to the full list; then one start
// with kLockCycles locks and unlocks, and a start on the plain book.
UnlockResults MeasureUnlocks(const std::string& program, const std::string& pictures,
                             const std::vector<SampleEntry>& entries, const std::string& folder,
                             int unlocks);

// The program's key derivation at the default cost (64 MiB, 3 passes,
// 4 lanes), in this process: its 64 MiB and its threads pass through
// here, so it runs after everything that reads this process's working set.
Summary MeasureDerivation();
// One such derivation; its milliseconds, < 0 when it failed.
double DeriveOnceMs();

}  // namespace bench
