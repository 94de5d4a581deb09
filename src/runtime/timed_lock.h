#pragma once

#include <cstdint>
#include <mutex>

#include "runtime/fair_mutex.h"

namespace cvn {

// The operations that report on their use of the runtime's lock.
enum class LockUser {
  kLoadConfig,
  kSetTargetWindow,
  kSwitchTargetWindow,
  kBuildEngine,
  kSetActiveDeviceByType,
  kSetActiveDeviceById,
  kResume,
  kOnSceneNotify,
  kOnDeviceRemovalEvent,
  kOnDeviceArrivalEvent,
  kWorkerTick,
  kWorkerSuspended,
};

// Holds the runtime's lock, and logs at DEBUG how long its user waited for it and held it.
class TimedLock {
 public:
  TimedLock(FairMutex& mutex, LockUser user);
  TimedLock(const TimedLock&) = delete;
  TimedLock& operator=(const TimedLock&) = delete;
  ~TimedLock();

  void SkipReleaseLine() { log_release_ = false; }

 private:
  LockUser user_;
  std::unique_lock<FairMutex> lock_;
  std::uint64_t acquired_at_ = 0;
  bool log_release_ = true;
};

}  // namespace cvn
