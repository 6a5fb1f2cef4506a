#pragma once
// Threads for the lanes of one Argon2 derivation: libgcrypt hands each
// lane's share of a slice to dispatch_job and waits for them all before
// the next slice, so that lanes run at once instead of one after another.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <gcrypt.h>

namespace pb {

// How many threads a derivation with `lanes` lanes gets: one per lane, at
// most one per processor; 1 means the calling thread does it all.
unsigned LaneThreadCount(unsigned lanes);

// `count` worker threads for the length of one derivation, ended (and
// joined) when it goes.
class LaneThreads {
 public:
  explicit LaneThreads(unsigned count);
  ~LaneThreads();
  LaneThreads(const LaneThreads&) = delete;
  LaneThreads& operator=(const LaneThreads&) = delete;

  // The operations to give gcry_kdf_compute; they point into this object.
  const gcry_kdf_thread_ops_t* Operations() { return &operations_; }
  // How many threads it started (fewer than asked when the system
  // refused one; with none, the jobs run on the dispatching thread).
  std::size_t Started() const { return workers_.size(); }

 private:
  struct Job {
    gcry_kdf_job_fn_t function;
    void* data;
  };
  static int Dispatch(void* context, gcry_kdf_job_fn_t function, void* data);
  static int WaitAll(void* context);
  void Work();

  std::mutex mutex_;
  std::condition_variable jobReady_;
  std::condition_variable allDone_;
  std::deque<Job> jobs_;
  std::size_t unfinished_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
  gcry_kdf_thread_ops_t operations_{};
};

}  // namespace pb
