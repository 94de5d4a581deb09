#include "device/device_change_notifier_win32.h"

#include <dbt.h>
#include <gmock/gmock.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "support/eventually.h"
#include "support/log_capture.h"

namespace cvn::test {
namespace {

using enum DeviceChangeEvent;
using Clock = std::chrono::steady_clock;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Less a little, for the difference between the clocks.
constexpr std::chrono::milliseconds kQuietTime{190};

HWND ListenerWindow() {
  return FindWindowExW(HWND_MESSAGE, nullptr, L"CvnDeviceChangeNotifierListener", nullptr);
}

void Notify(WPARAM change) {
  ASSERT_EQ(SendMessageW(ListenerWindow(), WM_DEVICECHANGE, change, 0), TRUE);
}

class Notifier : public testing::Test {
 protected:
  Notifier() {
    notifier_.SetCallback([this](DeviceChangeEvent event) {
      const std::lock_guard lock(mutex_);
      events_.push_back(event);
    });
  }

  std::vector<DeviceChangeEvent> Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

  std::vector<DeviceChangeEvent> Await() {
    std::vector<DeviceChangeEvent> events;
    EXPECT_TRUE(Eventually([&] { return !(events = Take()).empty(); }));
    return events;
  }

  LogCapture log_;
  std::mutex mutex_;  // Guards the events.
  std::vector<DeviceChangeEvent> events_;
  DeviceChangeNotifier notifier_;
};

TEST_F(Notifier, ABurstBecomesOneCallWithItsMostTellingEvent) {
  const std::pair<std::vector<WPARAM>, DeviceChangeEvent> cases[] = {
      {{DBT_DEVICEARRIVAL, DBT_DEVNODES_CHANGED, DBT_DEVICEREMOVECOMPLETE}, kDeviceArrival},
      {{DBT_DEVNODES_CHANGED, DBT_DEVICEREMOVECOMPLETE, DBT_DEVNODES_CHANGED}, kDeviceRemoval},
      {{DBT_DEVICEREMOVEPENDING, DBT_DEVNODES_CHANGED}, kDevNodesChanged},
      {{DBT_DEVICEREMOVECOMPLETE, DBT_DEVICEARRIVAL}, kDeviceArrival},
  };
  notifier_.Start();
  for (const auto& [burst, event] : cases) {
    for (const WPARAM change : burst) Notify(change);
    EXPECT_THAT(Await(), ElementsAre(event));
  }
}

TEST_F(Notifier, EachNotificationStartsTheWaitAfresh) {
  notifier_.Start();
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  do {
    const Clock::time_point previous = std::exchange(last, Clock::now());
    Notify(DBT_DEVNODES_CHANGED);
    if (Clock::now() - previous > kQuietTime) GTEST_SKIP() << "too busy to keep a burst going";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (last - start < 2 * kQuietTime);

  EXPECT_THAT(Await(), ElementsAre(kDevNodesChanged));
  EXPECT_GE(Clock::now() - last, kQuietTime);
}

TEST_F(Notifier, ListensFromTheReturnOfStartToTheReturnOfStop) {
  notifier_.Stop();
  EXPECT_THAT(log_.Take(), IsEmpty());

  for (int round = 0; round < 30; ++round) {
    notifier_.Start();
    ASSERT_NE(ListenerWindow(), nullptr);
    notifier_.Stop();
    ASSERT_EQ(ListenerWindow(), nullptr);
  }

  notifier_.Start();
  notifier_.Start();
  EXPECT_THAT(log_.Take(), Contains("[WARN ][DeviceChangeNotifier] 已在运行，忽略重复 Start"));
  Notify(DBT_DEVICEREMOVECOMPLETE);
  EXPECT_THAT(Await(), ElementsAre(kDeviceRemoval));
}

TEST_F(Notifier, AStopDuringTheWaitDropsTheCall) {
  notifier_.Start();
  const Clock::time_point start = Clock::now();
  Notify(DBT_DEVICEARRIVAL);
  const bool in_time = Clock::now() - start < kQuietTime / 2;
  notifier_.Stop();
  if (!in_time) GTEST_SKIP() << "too busy to stop in time";
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Notifier, OutlivesAnExceptionFromTheCallback) {
  notifier_.SetCallback([](DeviceChangeEvent) { throw std::runtime_error("no memory"); });
  notifier_.Start();
  for (int round = 0; round < 2; ++round) {
    Notify(DBT_DEVICEARRIVAL);
    EXPECT_TRUE(
        Eventually([&] { return testing::Value(log_.Take(), Contains(HasSubstr("no memory"))); }));
  }
}

}  // namespace
}  // namespace cvn::test
