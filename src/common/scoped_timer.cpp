/*
 * Logs a scope's duration, floored to microseconds: 1,234,900 ns becomes 1.234 ms and prints as
 * 1.23.
 */
#include "common/scoped_timer.h"

#include "common/log.h"

namespace cvn {

ScopedTimer::~ScopedTimer() {
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::floor<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
  Log(kDebug, tag_, "%s 耗时 %.2f ms", name_, elapsed.count());
}

}  // namespace cvn
