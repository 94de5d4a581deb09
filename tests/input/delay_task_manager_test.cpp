#include "input/delay_task_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "support/log_capture.h"
#include "support/stepped_clock.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;

class DelayedTasks : public testing::Test {
 protected:
  void Add(std::uint64_t delay_ms, char name) {
    tasks_.AddTask(
        delay_ms, DelayTaskType::kMacroDelay, [this, name] { ran_ += name; }, "task %c", name);
  }

  // The names of the tasks that the tick ran.
  std::string TickAfter(std::uint64_t ms) {
    clock_.Advance(ms);
    tasks_.Tick();
    return std::exchange(ran_, {});
  }

  SteppedClock clock_;
  DelayTaskManager tasks_{clock_};
  std::string ran_;
};

TEST_F(DelayedTasks, RunOnceWhenDueByTimeThenByArrival) {
  Add(30, 'c');
  Add(10, 'a');
  Add(31, 'f');
  EXPECT_EQ(TickAfter(9), "");
  EXPECT_EQ(TickAfter(1), "a");
  Add(20, 'd');
  Add(20, 'e');
  Add(5, 'b');
  EXPECT_EQ(TickAfter(20), "bcde");
  EXPECT_EQ(TickAfter(100), "f");
  EXPECT_EQ(TickAfter(100), "");
}

TEST_F(DelayedTasks, OneAddedByATaskWaitsForTheNextTick) {
  tasks_.AddTask(
      0, DelayTaskType::kPulse, [this] { Add(0, 'b'); }, "adder");
  Add(0, 'a');
  EXPECT_EQ(TickAfter(0), "a");
  EXPECT_EQ(TickAfter(0), "b");
}

TEST_F(DelayedTasks, AHugeDelayDoesNotWrapAroundIntoThePast) {
  Add(std::numeric_limits<std::uint64_t>::max(), 'a');
  EXPECT_EQ(TickAfter(1'000'000'000), "");
}

TEST_F(DelayedTasks, AreDescribedInTheLogAndDroppedByClear) {
  LogCapture log;
  Add(10, 'a');
  Add(20, 'b');
  EXPECT_EQ(TickAfter(10), "a");
  tasks_.Clear();
  tasks_.Clear();
  EXPECT_EQ(TickAfter(10), "");
  EXPECT_THAT(log.Take(),
              ElementsAre("[DEBUG][DelayTaskManager] 添加延迟任务: 10ms, type=1, desc=task a",
                          "[DEBUG][DelayTaskManager] 添加延迟任务: 20ms, type=1, desc=task b",
                          "[DEBUG][DelayTaskManager] 执行延迟任务: type=1, desc=task a",
                          "[DEBUG][DelayTaskManager] 清空所有延迟任务: 1 个"));
}

}  // namespace
}  // namespace cvn::test
