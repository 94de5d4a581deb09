#pragma once

#include <chrono>

#include "common/unique_handle_win32.h"

namespace cvn {

// The pause between two polls. Sleep would round it up to the system's 15.6 ms timer, and could not
// be cut short by a stop.
class InterruptibleSleep {
 public:
  InterruptibleSleep();

  // For one thread at a time. A duration of 0 only yields.
  void For(std::chrono::milliseconds duration);

  // Ends the current sleep, and every later one until Reset. Any thread.
  void Interrupt();
  void Reset();

 private:
  UniqueKernelHandle interrupted_;
  UniqueKernelHandle timer_;  // Null before Windows 10 1803, which has no high-resolution timers.
};

}  // namespace cvn
