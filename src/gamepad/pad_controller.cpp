/*
 * Picks the driver for a controller's family and feeds its decoded reports into the state.
 * Decoding runs before the lock is taken, so a report holds up WithState callers only while its
 * reading is applied.
 */
#include "gamepad/pad_controller.h"

namespace cvn::pad {
namespace {

std::unique_ptr<PadDriver> MakeDriver(ControllerFamily family) {
  if (family == kDualShock4) return MakeDualShock4Driver();
  if (family == kDualSense) return MakeDualSenseDriver();
  return MakeSwitchDriver();
}

}  // namespace

PadController::PadController(int handle, const char* path, ControllerFamily family)
    : handle_(handle), path_(path), driver_(MakeDriver(family)) {}

std::optional<Update> PadController::parse_input_report(const InputReport& report,
                                                        Clock::time_point now) {
  const std::optional<Reading> reading = driver_->Decode(report);
  if (!reading) return std::nullopt;
  const std::lock_guard lock(mutex_);
  return state_.Apply(*reading, now);
}

}  // namespace cvn::pad
