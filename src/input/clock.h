#pragma once

#include <chrono>
#include <cstdint>

namespace cvn {

// The time as the mapping knows it.
class IClock {
 public:
  virtual ~IClock() = default;

  // Milliseconds since some fixed moment. Never goes back.
  virtual std::uint64_t NowMs() const = 0;
};

class SteadyClock final : public IClock {
 public:
  std::uint64_t NowMs() const override {
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  }
};

}  // namespace cvn
