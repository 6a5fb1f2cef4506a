#include "bench/report.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace bench {
namespace {

using Pick = std::function<Summary(const SizeResults&)>;

// 1234567 as "1,234,567".
std::string Grouped(long long value) {
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

// About three significant digits (down to a tenth of a microsecond, the
// counter's resolution under Wine), and never a fraction above 100.
std::string Number(double value) {
  char text[32];
  if (value == 0) return "0";
  if (value < 0.01) {
    std::snprintf(text, sizeof text, "%.4f", value);
  } else if (value < 0.1) {
    std::snprintf(text, sizeof text, "%.3f", value);
  } else if (value < 10) {
    std::snprintf(text, sizeof text, "%.2f", value);
  } else if (value < 100) {
    std::snprintf(text, sizeof text, "%.1f", value);
  } else {
    return Grouped(static_cast<long long>(value + 0.5));
  }
  return text;
}

std::string Cell(const Summary& summary) {
  if (summary.runs == 0) return "—";
  return Number(summary.min) + " / " + Number(summary.median) +
         (summary.runs == 1 ? " (1 run)" : "");
}

std::string Ratio(const Summary& numerator, const Summary& denominator) {
  if (numerator.runs == 0 || denominator.runs == 0 || denominator.median <= 0) return "—";
  return Number(numerator.median / denominator.median) + "×";
}

void Header(const char* first, const std::vector<SizeResults>& sizes) {
  std::printf("| %s |", first);
  for (const SizeResults& size : sizes) std::printf(" %s |", Grouped(size.entries).c_str());
  std::printf("\n|---|");
  for (std::size_t i = 0; i < sizes.size(); ++i) std::printf("---:|");
  std::printf("\n");
}

void Row(const char* label, const std::vector<SizeResults>& sizes, const Pick& pick) {
  std::printf("| %s |", label);
  for (const SizeResults& size : sizes) std::printf(" %s |", Cell(pick(size)).c_str());
  std::printf("\n");
}

void RatioRow(const char* label, const std::vector<SizeResults>& sizes, const Pick& numerator,
              const Pick& denominator) {
  std::printf("| %s |", label);
  for (const SizeResults& size : sizes) {
    std::printf(" %s |", Ratio(numerator(size), denominator(size)).c_str());
  }
  std::printf("\n");
}

void PrintTimings(const std::vector<SizeResults>& sizes) {
  Header("Operation (ms, min / median)", sizes);
  Row("Load the record file into the book", sizes,
      [](const SizeResults& s) { return s.book.load; });
  Row("Save after one change (replace the last entry)", sizes,
      [](const SizeResults& s) { return s.book.save; });
  Row("Save after one change, merging another copy's added entry", sizes,
      [](const SizeResults& s) { return s.book.mergedSave; });
  Row("Merge alone: one change here, one entry added there", sizes,
      [](const SizeResults& s) { return s.book.merge; });
  Row("Search keystroke, query in the last entry's password", sizes,
      [](const SizeResults& s) { return s.book.searchLast; });
  Row("Search keystroke, query found nowhere", sizes,
      [](const SizeResults& s) { return s.book.searchNowhere; });
  Row("Delete the last entry (with its save)", sizes,
      [](const SizeResults& s) { return s.book.deleteEntry; });
  Row("Generate a password", sizes, [](const SizeResults& s) { return s.book.generate; });
  Row("Locked book: save after one change", sizes,
      [](const SizeResults& s) { return s.book.lockedSave; });
  Row("Locked book: unlock (key derivation, open, fill the book)", sizes,
      [](const SizeResults& s) { return s.book.unlock; });
  Row("Locked book: working set growth over an unlock (MB)", sizes,
      [](const SizeResults& s) { return s.book.unlockGrowthMb; });
  Row("Start-up of PasswordBook.exe to its shown window", sizes,
      [](const SizeResults& s) { return s.program.shown; });
  Row("Working set after start-up (MB)", sizes,
      [](const SizeResults& s) { return s.program.workingSet; });
  Row("Floor: caption-less list window, start-up", sizes,
      [](const SizeResults& s) { return s.baseline.shown; });
  Row("Floor: caption-less list window, working set (MB)", sizes,
      [](const SizeResults& s) { return s.baseline.workingSet; });
  Row("Straightforward: search by position, query in the last password", sizes,
      [](const SizeResults& s) { return s.book.searchLastByPosition; });
  Row("Straightforward: search by position, query found nowhere", sizes,
      [](const SizeResults& s) { return s.book.searchNowhereByPosition; });
  Row("Straightforward: delete by position lookup (with its save)", sizes,
      [](const SizeResults& s) { return s.book.deleteByPosition; });
  Row("Delete, record book only: by row", sizes,
      [](const SizeResults& s) { return s.book.deleteBookOnly; });
  Row("Delete, record book only: by position lookup", sizes,
      [](const SizeResults& s) { return s.book.deleteBookOnlyByPosition; });
}

void PrintRatios(const std::vector<SizeResults>& sizes) {
  Header("Ratio of medians", sizes);
  RatioRow("Search by position / one walk, query in the last password", sizes,
           [](const SizeResults& s) { return s.book.searchLastByPosition; },
           [](const SizeResults& s) { return s.book.searchLast; });
  RatioRow("Search by position / one walk, query found nowhere", sizes,
           [](const SizeResults& s) { return s.book.searchNowhereByPosition; },
           [](const SizeResults& s) { return s.book.searchNowhere; });
  RatioRow("Delete by position / by row, with the save", sizes,
           [](const SizeResults& s) { return s.book.deleteByPosition; },
           [](const SizeResults& s) { return s.book.deleteEntry; });
  RatioRow("Delete by position / by row, record book only", sizes,
           [](const SizeResults& s) { return s.book.deleteBookOnlyByPosition; },
           [](const SizeResults& s) { return s.book.deleteBookOnly; });
  RatioRow("Save: merging another copy's entry / plain", sizes,
           [](const SizeResults& s) { return s.book.mergedSave; },
           [](const SizeResults& s) { return s.book.save; });
  RatioRow("Save: locked book / plain book", sizes,
           [](const SizeResults& s) { return s.book.lockedSave; },
           [](const SizeResults& s) { return s.book.save; });
  RatioRow("Start-up: PasswordBook.exe / floor", sizes,
           [](const SizeResults& s) { return s.program.shown; },
           [](const SizeResults& s) { return s.baseline.shown; });
  RatioRow("Working set: PasswordBook.exe / floor", sizes,
           [](const SizeResults& s) { return s.program.workingSet; },
           [](const SizeResults& s) { return s.baseline.workingSet; });
}

struct Target {
  int entries;
  const char* what;
  const char* bound;  // "under" or "at most"
  double limit;
  const char* unit;
  std::function<double(const SizeResults&)> measured;  // a median; < 0: not measured
};

double MedianOf(const Summary& summary) { return summary.runs == 0 ? -1 : summary.median; }

double RatioOf(const Summary& numerator, const Summary& denominator) {
  if (numerator.runs == 0 || denominator.runs == 0 || denominator.median <= 0) return -1;
  return numerator.median / denominator.median;
}

double EditorGrowth(const SizeResults& s) {
  return s.session.editorOpening.runs == 0 ? -1 : s.session.editorAfterMb - s.session.editorBeforeMb;
}

double BookGrowth(const SizeResults& s) {
  return s.session.cycles == 0 || s.session.bookAfterMb <= 0
             ? -1
             : s.session.bookAfterMb - s.session.bookBeforeMb;
}

// The slowest of several medians; not measured when any is missing.
double Slowest(std::initializer_list<Summary> summaries) {
  double slowest = 0;
  for (const Summary& summary : summaries) {
    if (summary.runs == 0) return -1;
    slowest = std::max(slowest, summary.median);
  }
  return slowest;
}

// "A few seconds" taken as 3 s.
const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {1000, "start-up, PasswordBook.exe / floor", "at most", 1.2, "×",
       [](const SizeResults& s) { return RatioOf(s.program.shown, s.baseline.shown); }},
      {1000, "working set, PasswordBook.exe / floor", "at most", 1.25, "×",
       [](const SizeResults& s) { return RatioOf(s.program.workingSet, s.baseline.workingSet); }},
      {1000, "start-up to the shown window", "under", 200, "ms",
       [](const SizeResults& s) { return MedianOf(s.program.shown); }},
      {1000, "working set after start-up", "under", 30, "MB",
       [](const SizeResults& s) { return MedianOf(s.program.workingSet); }},
      {1000, "growth over the editor's openings and closings", "under", 1, "MB", EditorGrowth},
      {1000, "growth over the adds and deletes", "under", 1, "MB", BookGrowth},
      {1000, "search keystroke (slower query)", "under", 10, "ms",
       [](const SizeResults& s) { return Slowest({s.book.searchLast, s.book.searchNowhere}); }},
      {1000, "save after one change", "under", 10, "ms",
       [](const SizeResults& s) { return MedianOf(s.book.save); }},
      {1000, "save after one change, merging another copy's entry", "under", 10, "ms",
       [](const SizeResults& s) { return MedianOf(s.book.mergedSave); }},
      {1000, "generate a password", "under", 10, "ms",
       [](const SizeResults& s) { return MedianOf(s.book.generate); }},
      {10000, "start-up, PasswordBook.exe / floor", "at most", 1.3, "×",
       [](const SizeResults& s) { return RatioOf(s.program.shown, s.baseline.shown); }},
      {10000, "search keystroke (slower query)", "under", 1, "ms",
       [](const SizeResults& s) { return Slowest({s.book.searchLast, s.book.searchNowhere}); }},
      {10000, "save after one change", "under", 150, "ms",
       [](const SizeResults& s) { return MedianOf(s.book.save); }},
      {10000, "load", "under", 1000, "ms", [](const SizeResults& s) { return MedianOf(s.book.load); }},
      {100000, "start-up, PasswordBook.exe / floor", "under", 1.2, "×",
       [](const SizeResults& s) { return RatioOf(s.program.shown, s.baseline.shown); }},
      {100000,
       "slowest operation in the shown window (save, merged save, search, delete, generate)",
       "under", 3000, "ms",
       [](const SizeResults& s) {
         return Slowest({s.book.save, s.book.mergedSave, s.book.searchLast, s.book.searchNowhere,
                         s.book.deleteEntry, s.book.generate});
       }},
      {100000, "load (the window shows after it)", "under", 3000, "ms",
       [](const SizeResults& s) { return MedianOf(s.book.load); }},
  };
  return targets;
}

void PrintTargets(const std::vector<SizeResults>& sizes) {
  std::printf("| Entries | Target | Median | Verdict |\n|---:|---|---:|---|\n");
  for (const Target& target : Targets()) {
    const auto size = std::find_if(sizes.begin(), sizes.end(),
                                   [&](const SizeResults& s) { return s.entries == target.entries; });
    const double measured = size == sizes.end() ? -1 : target.measured(*size);
    std::string verdict = "not measured";
    if (measured >= 0) {
      const bool inclusive = std::string_view(target.bound) == "at most";
      const bool met = inclusive ? measured <= target.limit : measured < target.limit;
      verdict = met ? "met" : "missed, " + Number(measured / target.limit) + "× the target";
    }
    std::printf("| %s | %s %s %s %s | %s | %s |\n", Grouped(target.entries).c_str(), target.what,
                target.bound, Number(target.limit).c_str(), target.unit,
                measured >= 0 ? (Number(measured) + " " + target.unit).c_str() : "—",
                verdict.c_str());
  }
}

void PrintSession(const std::vector<SizeResults>& sizes) {
  for (const SizeResults& size : sizes) {
    const SessionResults& session = size.session;
    if (session.cycles == 0) continue;
    const std::string cycles = Grouped(session.cycles);
    std::printf("| Long session, %s entries | Working set before (MB) | after (MB) | Growth (MB) | "
                "Per cycle (KB) |\n|---|---:|---:|---:|---:|\n",
                Grouped(size.entries).c_str());
    const auto line = [&](const std::string& what, double before, double after) {
      if (before <= 0 || after <= 0) {
        std::printf("| %s | — | — | — | — |\n", what.c_str());
        return;
      }
      std::printf("| %s | %s | %s | %s | %s |\n", what.c_str(), Number(before).c_str(),
                  Number(after).c_str(), Number(after - before).c_str(),
                  Number((after - before) * 1024 / session.cycles).c_str());
    };
    line(cycles + " editor openings and closings (PasswordBook.exe, real mouse input)",
         session.editorBeforeMb, session.editorAfterMb);
    line(cycles + " adds and deletes, each with its save (the program's code in the benchmark)",
         session.bookBeforeMb, session.bookAfterMb);
    std::printf("\nEditor opening, press on the add button to the complete editor, of it 150 ms "
                "the button's pause (ms, min / median): %s\n",
                Cell(session.editorOpening).c_str());
  }
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "—" : text;
}

// The DLLs each program has mapped once it waits for input, at the first
// size measured, and those the floor does without.
void PrintModules(const std::vector<SizeResults>& sizes) {
  if (sizes.empty()) return;
  const SizeResults& size = sizes.front();
  std::vector<std::string> extra;
  for (const std::string& name : size.program.modules) {
    if (std::find(size.baseline.modules.begin(), size.baseline.modules.end(), name) ==
        size.baseline.modules.end()) {
      extra.push_back(name);
    }
  }
  std::printf("DLLs mapped once the window waits for input (%s entries):\n",
              Grouped(size.entries).c_str());
  std::printf("- PasswordBook.exe (%zu): %s\n", size.program.modules.size(),
              Joined(size.program.modules).c_str());
  std::printf("- floor (%zu): %s\n", size.baseline.modules.size(),
              Joined(size.baseline.modules).c_str());
  std::printf("- PasswordBook.exe beyond the floor: %s\n", Joined(extra).c_str());
}

void PrintProblems(const std::vector<SizeResults>& sizes) {
  for (const SizeResults& size : sizes) {
    const std::string count = Grouped(size.entries);
    if (!size.book.problem.empty()) {
      std::printf("PROBLEM (%s entries, book): %s\n", count.c_str(), size.book.problem.c_str());
    }
    if (!size.program.problem.empty()) {
      std::printf("PROBLEM (%s entries, PasswordBook.exe): %s\n", count.c_str(),
                  size.program.problem.c_str());
    }
    if (!size.baseline.problem.empty()) {
      std::printf("PROBLEM (%s entries, floor): %s\n", count.c_str(),
                  size.baseline.problem.c_str());
    }
    if (!size.session.problem.empty()) {
      std::printf("PROBLEM (%s entries, long session): %s\n", count.c_str(),
                  size.session.problem.c_str());
    }
  }
}

}  // namespace

void PrintReport(const std::vector<SizeResults>& sizes) {
  std::printf("\n");
  PrintTimings(sizes);
  std::printf("\n");
  PrintRatios(sizes);
  std::printf("\n");
  PrintSession(sizes);
  std::printf("\n");
  PrintModules(sizes);
  std::printf("\n");
  PrintTargets(sizes);
  std::printf("\n");
  PrintProblems(sizes);
  std::fflush(stdout);
}

}  // namespace bench
