#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>

#include "gamepad/corvane_pad.h"
#include "gamepad/diagnostics.h"

namespace cvn::pad {

// One callback of the host, which any number of threads may call at once. No lock is held during a
// call. With a readers-writer lock, a callback that led to another would deadlock against a setter.
template <typename Callback>
class CallbackSlot {
 public:
  // Returns once every call of an earlier callback has.
  void Set(Callback callback) {
    std::unique_lock lock(mutex_);
    callback_ = callback;
    ++generation_;
    old_calls_ += std::exchange(current_calls_, 0);
    old_call_ended_.wait(lock, [this] { return old_calls_ == 0; });
  }

  template <typename... Arguments>
  void operator()(const Arguments&... arguments) {
    std::unique_lock lock(mutex_);
    const Callback callback = callback_;
    if (!callback) return;
    const std::uint64_t generation = generation_;
    ++current_calls_;

    lock.unlock();
    Contain([&] { callback(arguments...); });
    lock.lock();

    if (generation == generation_) {
      --current_calls_;
    } else if (--old_calls_ == 0) {
      old_call_ended_.notify_all();
    }
  }

 private:
  std::mutex mutex_;  // Guards all the rest.
  std::condition_variable old_call_ended_;
  Callback callback_ = nullptr;
  std::uint64_t generation_ = 0;
  int current_calls_ = 0;
  int old_calls_ = 0;
};

struct Callbacks {
  CallbackSlot<PadStateCallback> state;
  CallbackSlot<PadTouchCallback> touch;
  CallbackSlot<PadConnectCallback> connect;
  CallbackSlot<PadDisconnectCallback> disconnect;
};

}  // namespace cvn::pad
