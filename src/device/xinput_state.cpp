#include "device/xinput_state.h"

namespace cvn {
namespace {

// The values that XInput's header recommends.
constexpr float kLeftDeadZone = 7849;
constexpr float kRightDeadZone = 8689;
constexpr std::uint8_t kTriggerThreshold = 30;

constexpr float kAxisMax = 32767;
constexpr float kTriggerMax = 255;

// Not clamped: the negative end of an axis is one step longer, and gives a little beyond -1.
float NormalizeStickAxis(float value, float dead_zone) {
  if (value > dead_zone) return (value - dead_zone) / (kAxisMax - dead_zone);
  if (value < -dead_zone) return (value + dead_zone) / (kAxisMax - dead_zone);
  return 0;
}

float NormalizeTrigger(float value) { return value / kTriggerMax; }

}  // namespace

GamepadState StateFromXInput(std::int32_t slot, const XInputReading& reading) {
  std::uint32_t buttons = reading.buttons;
  if (reading.left_trigger > kTriggerThreshold) buttons |= GamepadButton::LT;
  if (reading.right_trigger > kTriggerThreshold) buttons |= GamepadButton::RT;
  return {
      .source_id = slot,
      .device_type = DeviceType::Xbox,
      .buttons = buttons,
      .left_x = NormalizeStickAxis(reading.left_x, kLeftDeadZone),
      .left_y = NormalizeStickAxis(reading.left_y, kLeftDeadZone),
      .right_x = NormalizeStickAxis(reading.right_x, kRightDeadZone),
      .right_y = NormalizeStickAxis(reading.right_y, kRightDeadZone),
      .left_trigger = NormalizeTrigger(reading.left_trigger),
      .right_trigger = NormalizeTrigger(reading.right_trigger),
  };
}

}  // namespace cvn
