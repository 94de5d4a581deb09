#pragma once

#include <cmath>

#include "common/gamepad_state.h"

namespace cvn {

enum class Stick { kNone, kLeft, kRight };

// Where a stick stands; y grows upwards.
struct StickPosition {
  float Magnitude() const { return std::sqrt(x * x + y * y); }

  float x = 0;
  float y = 0;
};

// Reads the left stick unless the right one is named.
inline StickPosition ReadStick(const GamepadState& state, Stick stick) {
  if (stick == Stick::kRight) return {state.right_x, state.right_y};
  return {state.left_x, state.left_y};
}

}  // namespace cvn
