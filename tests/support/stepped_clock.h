#pragma once

#include <cstdint>

#include "input/clock.h"

namespace cvn::test {

// A clock that stands still until it is told to move.
class SteppedClock final : public IClock {
 public:
  std::uint64_t NowMs() const override { return now_ms_; }
  void Advance(std::uint64_t ms) { now_ms_ += ms; }

 private:
  // Not zero, so that a reading cannot pass for a duration.
  std::uint64_t now_ms_ = 1'000'000;
};

}  // namespace cvn::test
