#pragma once
// Timing with the high-resolution performance counter, and the summary of
// repeated runs of one measurement (minimum and median).

#include <functional>
#include <vector>

namespace bench {

// Milliseconds from a fixed point, read with QueryPerformanceCounter.
double NowMs();

// The runs of one measurement, in milliseconds (or any one unit).
struct Summary {
  double min = 0;
  double median = 0;
  int runs = 0;  // 0: nothing was measured
};

// Minimum and median of `samples` (the mean of the middle two for an even
// count); an empty list gives runs = 0.
Summary Summarise(std::vector<double> samples);

// How often one measurement runs: up to `maxRuns` times, but no new run
// starts once `budgetMs` of timed work has been spent (one run at least),
// so a measurement that takes a minute runs once.
struct Repeat {
  int maxRuns;
  double budgetMs;
};

// Times `body` by the repeat rule, calling `prepare` untimed before each run.
Summary Measure(const Repeat& repeat, const std::function<void()>& prepare,
                const std::function<void()>& body);

}  // namespace bench
