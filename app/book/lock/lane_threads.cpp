#include "app/book/lock/lane_threads.h"

#include <algorithm>
#include <system_error>

namespace pb {

unsigned LaneThreadCount(unsigned lanes) {
  // hardware_concurrency may not know (0): then every lane gets a thread,
  // which the system spreads as it can.
  const unsigned processors = std::thread::hardware_concurrency();
  return std::max(1u, processors == 0 ? lanes : std::min(lanes, processors));
}

LaneThreads::LaneThreads(unsigned count) {
  operations_.jobs_context = this;
  operations_.dispatch_job = &LaneThreads::Dispatch;
  operations_.wait_all_jobs = &LaneThreads::WaitAll;
  workers_.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // Fewer threads only make the derivation slower, never wrong.
      break;
    }
  }
}

LaneThreads::~LaneThreads() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  jobReady_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

int LaneThreads::Dispatch(void* context, gcry_kdf_job_fn_t function, void* data) {
  auto& threads = *static_cast<LaneThreads*>(context);
  if (threads.workers_.empty()) {
    function(data);
    return 0;
  }
  {
    const std::lock_guard<std::mutex> lock(threads.mutex_);
    threads.jobs_.push_back({function, data});
    ++threads.unfinished_;
  }
  threads.jobReady_.notify_one();
  return 0;
}

int LaneThreads::WaitAll(void* context) {
  auto& threads = *static_cast<LaneThreads*>(context);
  std::unique_lock<std::mutex> lock(threads.mutex_);
  threads.allDone_.wait(lock, [&threads] { return threads.unfinished_ == 0; });
  return 0;
}

void LaneThreads::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    jobReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    const Job job = jobs_.front();
    jobs_.pop_front();
    lock.unlock();
    job.function(job.data);
    lock.lock();
    if (--unfinished_ == 0) allDone_.notify_all();
  }
}

}  // namespace pb
