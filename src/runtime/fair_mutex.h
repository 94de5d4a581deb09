#pragma once

#include <mutex>

namespace cvn {

// A mutex that a thread cannot take back while another is waiting for it. With a plain one, a
// worker that polls without sleeping would lock the host out.
class FairMutex {
 public:
  void lock() {
    const std::lock_guard next_in_line(turnstile_);
    mutex_.lock();
  }
  void unlock() { mutex_.unlock(); }

 private:
  std::mutex turnstile_;
  std::mutex mutex_;
};

}  // namespace cvn
