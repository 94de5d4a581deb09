#pragma once

#include <memory>

#include "support/pads/pad_model.h"

namespace cvn::test {

std::unique_ptr<PadModel> MakeDualShock4(Link link = Link::kUsb);
std::unique_ptr<PadModel> MakeDualSense(Link link = Link::kUsb);

}  // namespace cvn::test
