#include "runtime/fair_mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/eventually.h"

namespace cvn::test {
namespace {

TEST(FairMutex, AThreadThatRetakesItAtOnceLetsAWaiterIn) {
  FairMutex mutex;
  std::atomic<int> turns = 0;
  const std::jthread hog([&](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      const std::lock_guard lock(mutex);
      ++turns;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });

  constexpr int kRounds = 50;
  int passed_over = 0;
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_TRUE(Eventually([&, before = turns.load()] { return turns > before; }));
    const int asked_at = turns;
    const std::lock_guard lock(mutex);
    if (turns > asked_at + 1) ++passed_over;
  }
  // Not 0: this thread may lose the processor between counting and asking.
  EXPECT_LT(passed_over, kRounds / 5);
}

}  // namespace
}  // namespace cvn::test
