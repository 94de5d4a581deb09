#pragma once

#include <cstdint>

#include "common/gamepad_state.h"
#include "device/xinput_slot.h"

namespace cvn {

// Scales the axes, takes the sticks' dead zones out and derives the LT and RT bits.
GamepadState StateFromXInput(std::int32_t slot, const XInputReading& reading);

}  // namespace cvn
