#pragma once

#include "gamepad/vector_math.h"

namespace cvn::pad {

// corvane_pad.h describes these, at PadSetGyroSpace.
enum GyroSpace { kLocalSpace, kWorldSpace, kPlayerSpace };

// `gyro` and `gravity` are in the controller's own axes.
Vector3 ToGyroSpace(GyroSpace space, Vector3 gyro, Vector3 gravity);

}  // namespace cvn::pad
