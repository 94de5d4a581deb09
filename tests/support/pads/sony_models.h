#pragma once

#include <memory>

#include "support/pads/pad_model.h"

namespace cvn::test {

std::unique_ptr<PadModel> MakeDualShock4();

}  // namespace cvn::test
