#pragma once

#include <memory>

#include "support/pads/pad_model.h"

namespace cvn::test {

// A HID pad that Wine presents through XInput.
std::unique_ptr<PadModel> MakeXboxPad();

}  // namespace cvn::test
