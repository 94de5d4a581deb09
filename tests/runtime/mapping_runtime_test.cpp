#include "runtime/mapping_runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/wide_text_win32.h"
#include "device/xinput_slot.h"
#include "support/eventually.h"
#include "support/temp_file.h"

namespace cvn {
namespace {

// Every tick that may send something reads the pad first.
std::atomic<int> g_pad_reads = 0;

}  // namespace

std::optional<XInputReading> ReadXInputSlot(std::int32_t slot) {
  if (slot != 0) return std::nullopt;
  ++g_pad_reads;
  return XInputReading{};
}

namespace test {
namespace {

// This race is too narrow to hit through the exports, but here the test can hold the lock.
TEST(MappingRuntime, ATickThatWasWaitingForTheLockGivesWayToAPause) {
  MappingRuntime runtime({[](const char*) {}, [](const char*) {}, [] {}});
  // A worker that never sleeps is either in a tick or asking for the lock.
  const TempFile file("general.poll_interval = 0\n[[action_sets]]");
  ASSERT_TRUE(runtime.LoadConfig(WideToUtf8(file.path().native())));
  runtime.StartDeviceListening();
  runtime.StopDeviceListening();  // From here on, only ticks read the pad.
  ASSERT_TRUE(runtime.SetActiveDeviceById("xinput:0"));
  runtime.Start();

  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(Eventually([before = g_pad_reads.load()] { return g_pad_reads > before; }));
    std::jthread pauser;
    const int reads_at_the_pause = runtime.QueryDevices([&](const DeviceManager&) {
      pauser = std::jthread([&] { runtime.Pause(); });
      EXPECT_TRUE(Eventually([&] { return runtime.IsSuspended(); }));
      return g_pad_reads.load();
    });
    pauser.join();
    ASSERT_EQ(g_pad_reads, reads_at_the_pause);
    runtime.Resume();
  }
}

}  // namespace
}  // namespace test
}  // namespace cvn
