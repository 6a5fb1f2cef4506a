#include "bench/bench_clock.h"

#include <algorithm>
#include <utility>

#include "toolkit/base/win.h"

namespace bench {

double NowMs() {
  static const double ticksPerMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerMs;
}

Summary Summarise(std::vector<double> samples) {
  Summary summary;
  if (samples.empty()) return summary;
  std::sort(samples.begin(), samples.end());
  const std::size_t middle = samples.size() / 2;
  summary.min = samples.front();
  summary.median = samples.size() % 2 == 1 ? samples[middle]
                                           : (samples[middle - 1] + samples[middle]) / 2;
  summary.runs = static_cast<int>(samples.size());
  return summary;
}

Summary Measure(const Repeat& repeat, const std::function<void()>& prepare,
                const std::function<void()>& body) {
  std::vector<double> samples;
  double spent = 0;
  while (static_cast<int>(samples.size()) < repeat.maxRuns &&
         (samples.empty() || spent < repeat.budgetMs)) {
    prepare();
    const double start = NowMs();
    body();
    const double elapsed = NowMs() - start;
    samples.push_back(elapsed);
    spent += elapsed;
  }
  return Summarise(std::move(samples));
}

}  // namespace bench
