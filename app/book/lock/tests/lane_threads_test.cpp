// The lanes' threads: every job dispatched runs before WaitAll returns,
// and four jobs run at once (each waits until all four have started, which
// one thread after another could never do).
#include "app/book/lock/lane_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

struct Meeting {
  std::atomic<int> arrived{0};
  std::atomic<int> met{0};
  int expected = 0;
};

void Meet(void* data) {
  auto& meeting = *static_cast<Meeting*>(data);
  ++meeting.arrived;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (meeting.arrived < meeting.expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  if (meeting.arrived >= meeting.expected) ++meeting.met;
}

TEST(LaneThreads, FourJobsRunAtOnceAndAllEndBeforeTheWait) {
  pb::LaneThreads threads(4);
  ASSERT_EQ(threads.Started(), 4u);
  const gcry_kdf_thread_ops_t* operations = threads.Operations();
  for (int slice = 0; slice < 3; ++slice) {
    Meeting meeting;
    meeting.expected = 4;
    for (int lane = 0; lane < 4; ++lane) {
      ASSERT_EQ(operations->dispatch_job(operations->jobs_context, &Meet, &meeting), 0);
    }
    ASSERT_EQ(operations->wait_all_jobs(operations->jobs_context), 0);
    EXPECT_EQ(meeting.met, 4) << "slice " << slice << ": the four jobs did not run at once";
  }
}

TEST(LaneThreads, OneThreadPerLaneAtMostOnePerProcessor) {
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  struct Case {
    unsigned lanes;
    unsigned threads;
  };
  for (const Case& c : {Case{1, 1}, Case{4, std::min(4u, processors)},
                        Case{64, std::min(64u, processors)}}) {
    EXPECT_EQ(pb::LaneThreadCount(c.lanes), c.threads) << c.lanes << " lanes";
  }
}

}  // namespace
