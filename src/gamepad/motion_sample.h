#pragma once

#include "gamepad/vector_math.h"

namespace cvn::pad {

// In the controller's own axes. All zeros stand for "no reading": gravity never lets that happen.
struct MotionSample {
  Vector3 gyro;   // Degrees per second.
  Vector3 accel;  // g.

  bool operator==(const MotionSample&) const = default;
};

}  // namespace cvn::pad
