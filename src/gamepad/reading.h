#pragma once

#include "gamepad/corvane_pad.h"
#include "gamepad/motion_sample.h"

namespace cvn::pad {

// What one input report says.
struct Reading {
  PadSimpleState simple_state = {};
  PadTouchState touch_state = {};
  MotionSample motion;
  bool has_motion = true;  // False when the controller seems to have its sensors switched off.
};

}  // namespace cvn::pad
