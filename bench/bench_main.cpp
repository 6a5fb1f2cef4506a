// The performance benchmark: record books of several sizes, timed inside
// this process (load, save, search, delete, generation, beside the
// straightforward algorithms that read the book by position) and as real
// start-ups of PasswordBook.exe, in turn with the floor (a caption-less
// list window); at one size also a long session (editor openings on the
// real program, adds and deletes here); the locked book's unlock on the
// real program at 1,000 and 10,000 entries, and its key derivation beside
// the fastest Argon2id on the machine (timed by scripts/bench.sh, which
// passes it in).  Prints Markdown tables; the exit status is 1 when a check
// failed.
//
//   pb_bench.exe [--sizes=100,1000,10000,100000] [--launches=9] [--session=1000]
//                [--unlocks=9] [--argon2=MIN,MEDIAN,RUNS] [--derivation=MIN,MEDIAN,RUNS]
//   pb_bench.exe --derive-once
// --derive-once times one key derivation at the default cost and prints
// its milliseconds alone: scripts/bench.sh runs it in turn with the fastest
// Argon2id on the machine, each a process of its own, and passes both in.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "bench/book_bench.h"
#include "bench/long_session.h"
#include "bench/report.h"
#include "bench/sample_book.h"
#include "bench/unlock_bench.h"
#include "toolkit/base/win.h"

namespace {

using namespace bench;

// A start-up that loads 100,000 entries takes a while; one that never shows
// its window must still end the run.
constexpr double kStartupDeadlineMs = 300000;
// Launches stop once a program's start-ups have taken this long.
constexpr double kStartupBudgetMs = 60000;

struct Options {
  std::vector<int> sizes{100, 1000, 10000, 100000};
  int launches = 9;
  int session = 1000;  // cycles of the long session; 0: none
  int unlocks = 9;     // timed unlocks of the real program per size; 0: none
  Summary argon2;      // the fastest Argon2id on the machine, timed outside (ms)
  Summary derivation;  // the program's, timed in turn with it; none: timed here
  bool deriveOnce = false;
};

// The sizes the unlock of the real program is measured at.
bool UnlockSize(int size) { return size == 1000 || size == 10000; }

// "MIN,MEDIAN,RUNS", the times in milliseconds; false when it is not that.
bool ParseSummary(const std::string& text, Summary& summary) {
  const std::size_t first = text.find(',');
  const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
  if (second == std::string::npos) return false;
  summary.min = std::atof(text.substr(0, first).c_str());
  summary.median = std::atof(text.substr(first + 1, second - first - 1).c_str());
  summary.runs = std::atoi(text.substr(second + 1).c_str());
  return summary.min > 0 && summary.median >= summary.min && summary.runs > 0;
}

// The long session runs with 1,000 entries, or at the first size without them.
int SessionSize(const Options& options) {
  const auto& sizes = options.sizes;
  return std::find(sizes.begin(), sizes.end(), 1000) != sizes.end() ? 1000 : sizes.front();
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--sizes=")) {
      options.sizes.clear();
      std::string list(argument.substr(8));
      for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        const int size = std::atoi(list.substr(at, comma - at).c_str());
        if (size <= 0) return false;
        options.sizes.push_back(size);
        at = comma + 1;
      }
    } else if (argument.starts_with("--launches=")) {
      options.launches = std::atoi(argv[i] + 11);
      if (options.launches <= 0) return false;
    } else if (argument.starts_with("--session=")) {
      options.session = std::atoi(argv[i] + 10);
      if (options.session < 0) return false;
    } else if (argument.starts_with("--unlocks=")) {
      options.unlocks = std::atoi(argv[i] + 10);
      if (options.unlocks < 0) return false;
    } else if (argument.starts_with("--argon2=")) {
      if (!ParseSummary(std::string(argument.substr(9)), options.argon2)) return false;
    } else if (argument.starts_with("--derivation=")) {
      if (!ParseSummary(std::string(argument.substr(13)), options.derivation)) return false;
    } else if (argument == "--derive-once") {
      options.deriveOnce = true;
    } else {
      return false;
    }
  }
  return true;
}

std::string WorkFolder() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + "pb_bench_" + std::to_string(GetCurrentProcessId());
}

// Start-ups of the program and of the baseline in turn, so that both see
// the same machine state.
void MeasureStartups(const std::vector<SampleEntry>& entries, const std::string& folder,
                     int launches, SizeResults& results) {
  if (!MakeDataFolder(folder) || !CopyPictures(PB_BENCH_PICTURES, folder + "\\data") ||
      !WriteWholeFile(folder + "\\data\\Dat.dat", RecordFileBytes(entries))) {
    results.program.problem = "the start-up folder could not be made";
    return;
  }
  StartupSeries program;
  StartupSeries baseline;
  double spent = 0;
  const std::string count = std::to_string(entries.size());
  for (int run = 0; run < launches && (run == 0 || spent < kStartupBudgetMs); ++run) {
    const Launch launch = LaunchOnce(PB_BENCH_PROGRAM, "", folder, kStartupDeadlineMs);
    spent += launch.problem.empty() ? launch.shownMs : kStartupDeadlineMs;
    program.Add(launch);
    baseline.Add(LaunchOnce(PB_BENCH_BASELINE, count, folder, kStartupDeadlineMs));
  }
  results.program = program.Result();
  results.baseline = baseline.Result();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: pb_bench.exe [--sizes=100,1000,...] [--launches=N] [--session=N] "
                 "[--unlocks=N] [--argon2=MIN,MEDIAN,RUNS] [--derivation=MIN,MEDIAN,RUNS] | "
                 "--derive-once\n");
    return 2;
  }
  if (options.deriveOnce) {
    const double taken = DeriveOnceMs();
    if (taken < 0) return 1;
    std::printf("%.3f\n", taken);
    return 0;
  }
  const std::string work = WorkFolder();
  char home[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, home);

  std::vector<SizeResults> all;
  bool failed = false;
  for (const int size : options.sizes) {
    const double start = NowMs();
    SizeResults results;
    results.entries = size;
    const std::vector<SampleEntry> entries = MakeEntries(size);
    const std::string startFolder = work + "\\start_" + std::to_string(size);
    MeasureStartups(entries, startFolder, options.launches, results);
    const std::string bookFolder = work + "\\book_" + std::to_string(size);
    if (MakeDataFolder(bookFolder)) {
      results.book = MeasureBook(entries, bookFolder);
      if (options.session > 0 && size == SessionSize(options)) {
        MeasureEditorSession(PB_BENCH_PROGRAM, startFolder, options.session, results.session);
        MeasureAddsAndDeletes(entries, bookFolder, options.session, results.session);
      }
    } else {
      results.book.problem = "the book folder could not be made";
    }
    SetCurrentDirectoryA(home);
    failed = failed || !results.book.problem.empty() || !results.program.problem.empty() ||
             !results.baseline.problem.empty() || !results.session.problem.empty();
    std::printf("measured %d entries in %.0f s\n", size, (NowMs() - start) / 1000);
    all.push_back(std::move(results));
  }
  // Everything that loads libgcrypt into this process comes last.
  for (SizeResults& results : all) {
    const std::string size = std::to_string(results.entries);
    const std::vector<SampleEntry> entries = MakeEntries(results.entries);
    if (options.unlocks > 0 && UnlockSize(results.entries)) {
      results.unlock = MeasureUnlocks(PB_BENCH_PROGRAM, PB_BENCH_PICTURES, entries,
                                      work + "\\unlock_" + size, options.unlocks);
    }
    MeasureLockedBook(entries, work + "\\book_" + size, results.book);
    SetCurrentDirectoryA(home);
    failed = failed || !results.book.problem.empty() || !results.unlock.problem.empty();
  }
  DerivationResults derivation{
      options.derivation.runs > 0 ? options.derivation : MeasureDerivation(), options.argon2};
  failed = failed || derivation.program.runs == 0;
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  PrintReport(all, derivation);
  return failed ? 1 : 0;
}
