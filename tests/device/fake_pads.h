#pragma once

#include <array>
#include <map>
#include <optional>

#include "device/xinput_slot.h"
#include "gamepad/corvane_pad.h"

namespace cvn::test {

struct FakeController {
  int type = 0;
  const char* path = nullptr;
  PadSimpleState state = {};
  PadImuState imu = {};
};

// Stands in for XInput and for the Pad functions that a device manager calls, while it lives. A
// change shows at once, with no thread in between. One at a time.
struct FakePads {
  FakePads();
  FakePads(const FakePads&) = delete;
  FakePads& operator=(const FakePads&) = delete;
  ~FakePads();

  std::map<int, FakeController> controllers;  // By handle.
  std::array<std::optional<XInputReading>, kXInputSlotCount> slots;
};

}  // namespace cvn::test
