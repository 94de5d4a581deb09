#pragma once

#include <cstdint>
#include <optional>

namespace cvn {

inline constexpr std::int32_t kXInputSlotCount = 4;

// An Xbox pad's input in XInput's own units.
struct XInputReading {
  std::uint16_t buttons = 0;
  std::uint8_t left_trigger = 0;
  std::uint8_t right_trigger = 0;
  std::int16_t left_x = 0;
  std::int16_t left_y = 0;
  std::int16_t right_x = 0;
  std::int16_t right_y = 0;
};

// Nothing when the slot has no pad. Any thread. Native tests link a fake in its place.
std::optional<XInputReading> ReadXInputSlot(std::int32_t slot);

}  // namespace cvn
