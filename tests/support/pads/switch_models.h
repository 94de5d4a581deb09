#pragma once

#include <memory>

#include "support/pads/pad_model.h"

namespace cvn::test {

inline constexpr int kSwitchBodyColour = 0x323C46;

// These send no input report until they have been set up, and no motion until asked for it. Their
// sticks and gyros are off centre, as their factory calibration says.
std::unique_ptr<PadModel> MakeProController(Link link = Link::kUsb);

// A Joy-Con on USB is one in the charging grip, which only the fake hidapi can present.
std::unique_ptr<PadModel> MakeLeftJoyCon(Link link = Link::kBluetooth);
std::unique_ptr<PadModel> MakeRightJoyCon(Link link = Link::kBluetooth);

}  // namespace cvn::test
