#pragma once

#include <chrono>
#include <thread>

namespace cvn::test {

// How long a test waits for something that should happen. Only a failing test waits it out, so it
// is long enough for a machine under heavy load.
inline constexpr std::chrono::seconds kPatience{30};

// Polls until `condition` holds; false when it never did.
template <typename Condition>
[[nodiscard]] bool Eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace cvn::test
