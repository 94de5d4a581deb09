#pragma once

#include "gamepad/reading.h"
#include "gamepad/report_bytes.h"
#include "gamepad/switch_calibration.h"

namespace cvn::pad {

// Not every report of a Switch controller has every field; some are then taken from `previous`.
Reading DecodeSwitchReport(const InputReport& report, SplitType split_type,
                           const SwitchCalibration& calibration, const Reading& previous);

}  // namespace cvn::pad
