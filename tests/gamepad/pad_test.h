#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "gamepad/corvane_pad.h"
#include "support/eventually.h"
#include "support/fake_hidapi.h"
#include "support/pads/sony_models.h"
#include "support/pads/switch_models.h"
#include "support/thread_count.h"

namespace cvn::test {

// Drives the library through its exports, and holds every test to leaving nothing behind.
class PadTest : public testing::Test {
 protected:
  // TSan starts a thread of its own along with the first.
  static void SetUpTestSuite() {
    static const int threads = [] {
      int count = 0;
      std::thread([&] { count = ThreadCount() - 1; }).join();
      return count;
    }();
    idle_threads_ = threads;
  }

  void TearDown() override {
    PadDisconnectAndDisposeAll();
    EXPECT_TRUE(PollThreadsEnd());
    EXPECT_EQ(OpenHidHandles(), 0);
    EXPECT_FALSE(IsHidapiInitialised());
    PadSetConnectCallback(nullptr);
    PadSetDisconnectCallback(nullptr);
  }

  [[nodiscard]] static bool PollThreadsEnd() {
    return Eventually([] { return ThreadCount() == idle_threads_; });
  }

  // -1 when the pad is not connected.
  static int HandleOf(const FakePad& pad) {
    std::vector<int> handles(16);
    handles.resize(PadGetConnectedDeviceHandles(handles.data(), static_cast<int>(handles.size())));
    for (const int handle : handles) {
      const char* const path = PadGetDevicePath(handle);
      if (path && path == pad.path()) return handle;
    }
    return -1;
  }

  static int Connect(const FakePad& pad) {
    PadConnectDevices();
    return HandleOf(pad);
  }

  // Whether the library gets to see `input`, which must differ from the last in its buttons.
  [[nodiscard]] static bool Show(FakePad& pad, const PadInput& input) {
    pad.Set(input);
    return Eventually([&, handle = HandleOf(pad)] {
      return PadGetButtons(handle) == static_cast<int>(input.buttons);
    });
  }

 private:
  static inline int idle_threads_ = 0;
};

// A report of zeros, but for the runs of bytes that begin at the given offsets.
inline Bytes Report(std::size_t size, const std::map<std::size_t, Bytes>& runs) {
  Bytes report(size);
  for (const auto& [offset, run] : runs) std::ranges::copy(run, &report.at(offset));
  return report;
}

inline auto AreNear(const std::vector<float>& expected, float tolerance) {
  return testing::Pointwise(testing::FloatNear(tolerance), expected);
}

}  // namespace cvn::test
