#pragma once

#include "gamepad/callbacks.h"
#include "gamepad/pad_controller.h"

namespace cvn::pad {

enum class PollEnd { kLost, kTimedOut, kCancelled };

// Reads the controller's reports and tells the host of each, for as long as they come.
PollEnd poll_controller_loop(PadController& controller, Callbacks& callbacks);

}  // namespace cvn::pad
