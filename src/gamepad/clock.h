/*
 * Measures elapsed time on a clock that is never set back.
 */
#pragma once

#include <chrono>

namespace cvn::pad {

using Clock = std::chrono::steady_clock;

// Both count whole microseconds.
inline double ToMilliseconds(Clock::duration time) {
  // The integer division comes first and drops the rest: 1,234,567 nanoseconds make 1234
  // microseconds, then 1.234.
  return static_cast<double>(time / std::chrono::microseconds(1)) / 1e3;
}
inline float ToSeconds(Clock::duration time) {
  return static_cast<float>(time / std::chrono::microseconds(1)) / 1e6F;
}

class Stopwatch {
 public:
  double milliseconds() const { return ToMilliseconds(Clock::now() - start_); }

 private:
  Clock::time_point start_ = Clock::now();
};

}  // namespace cvn::pad
