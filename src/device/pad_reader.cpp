#include "device/pad_reader.h"

#include <algorithm>
#include <cstddef>

#include "common/log.h"
#include "common/scoped_timer.h"
#include "device/device_record.h"
#include "gamepad/corvane_pad.h"

namespace cvn {
namespace {

constexpr char kTag[] = "PAD";

// The buttons that have the same bit on both sides.
constexpr std::uint32_t kSharedButtons = kPadUp | kPadDown | kPadLeft | kPadRight | kPadPlus |
                                         kPadMinus | kPadLStick | kPadRStick | kPadL | kPadR |
                                         kPadSouth | kPadEast | kPadWest | kPadNorth;

}  // namespace

PadReader::~PadReader() {
  PadDisconnectAndDisposeAll();
  Log(kInfo, kTag, "已断开所有手柄");
}

std::vector<std::int32_t> PadReader::ConnectDevices() {
  const ScopedTimer timer("PadReader", "PadReader::ConnectDevices");
  const std::int32_t connected = PadConnectDevices();
  if (connected <= 0) return {};

  // A controller may go between the two calls.
  std::vector<std::int32_t> handles(connected);
  handles.resize(std::max(PadGetConnectedDeviceHandles(handles.data(), connected), 0));
  for (std::size_t i = 0; i < handles.size(); ++i) {
    Log(kInfo, kTag, "检测到手柄 #%d: %s (handle=%d)", static_cast<int>(i),
        DeviceTypeName(DeviceTypeFromLibrary(PadGetControllerType(handles[i]))), handles[i]);
  }
  return handles;
}

GamepadState PadReader::ReadState(std::int32_t handle) {
  const PadSimpleState simple = PadGetSimpleState(handle);
  const PadImuState imu = PadGetIMUState(handle);
  return {
      .source_id = handle,
      .device_type = DeviceTypeFromLibrary(PadGetControllerType(handle)),
      .buttons = ButtonsFromLibrary(simple.buttons),
      .left_x = simple.stickLX,
      .left_y = simple.stickLY,
      .right_x = simple.stickRX,
      .right_y = simple.stickRY,
      .left_trigger = simple.lTrigger,
      .right_trigger = simple.rTrigger,
      .gyro_x = imu.gyroX,
      .gyro_y = imu.gyroY,
      .gyro_z = imu.gyroZ,
  };
}

std::uint32_t ButtonsFromLibrary(std::uint32_t pad_buttons) {
  std::uint32_t buttons = pad_buttons & kSharedButtons;
  if (pad_buttons & kPadZL) buttons |= GamepadButton::LT;
  if (pad_buttons & kPadZR) buttons |= GamepadButton::RT;
  if (pad_buttons & kPadHome) buttons |= GamepadButton::Home;
  if (pad_buttons & kPadCapture) buttons |= GamepadButton::Capture;
  return buttons;
}

}  // namespace cvn
