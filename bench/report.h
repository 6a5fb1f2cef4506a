#pragma once
// The benchmark's tables, printed as Markdown so that they go into the
// README as they are: the timings, the ratios and the targets.

#include <vector>

#include "bench/book_bench.h"
#include "bench/long_session.h"
#include "bench/startup_bench.h"
#include "bench/unlock_bench.h"

namespace bench {

// Everything measured for one book size.
struct SizeResults {
  int entries = 0;
  BookResults book;
  StartupResults program;   // PasswordBook.exe
  StartupResults baseline;  // the caption-less list window, the floor
  SessionResults session;   // cycles 0: no long session at this size
  UnlockResults unlock;     // no runs: not measured at this size
};

// Argon2id at the locked book's default cost: the program's derivation and
// the fastest implementation on the machine (runs 0: not measured).
struct DerivationResults {
  Summary program;
  Summary fastest;
};

// Prints the timings, the ratios and the targets to standard output.
void PrintReport(const std::vector<SizeResults>& sizes, const DerivationResults& derivation);

}  // namespace bench
