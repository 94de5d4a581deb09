/*
 * Turns a raw input report into a Reading, choosing by the report id in byte 0 how much of it to
 * decode. Full reports give controls and motion, an answer to a subcommand gives controls only,
 * and other ids give neither. DecodeControls and DecodeMotion read fixed byte offsets and apply
 * the calibration. Some of what a report lacks is filled from the previous reading, which should
 * therefore be the latest one.
 */
#include "gamepad/switch_report.h"

#include <cstddef>
#include <functional>

namespace cvn::pad {
namespace {

constexpr std::uint8_t kAnswerId = 0x21;
constexpr std::uint8_t kFullId = 0x30;
constexpr std::uint8_t kFullWithAccessoryId = 0x31;

constexpr std::size_t kButtonsOffset = 3;
constexpr std::size_t kLeftStickOffset = 6;
constexpr std::size_t kRightStickOffset = 9;
// Samples lie 12 bytes apart, each with its accelerometer half first: the one at 13 has its gyro
// at 19, and the last, at 37, has its gyro at 43.
constexpr std::size_t kSampleOffsets[] = {13, 25, 37};
constexpr std::size_t kGyroInSample = 6;

// By split type. The bytes are the right side's buttons, the shared ones and the left side's.
constexpr ButtonLayout kButtons[] = {
    {},
    {{{},
      {kPadMinus, 0, 0, kPadLStick, 0, kPadCapture},
      {kPadDown, kPadUp, kPadRight, kPadLeft, kPadSR, kPadSL, kPadL, kPadZL}}},
    {{{kPadWest, kPadNorth, kPadSouth, kPadEast, kPadSR, kPadSL, kPadR, kPadZR},
      {0, kPadPlus, kPadRStick, 0, kPadHome},
      {}}},
    {{{kPadWest, kPadNorth, kPadSouth, kPadEast, 0, 0, kPadR, kPadZR},
      {kPadMinus, kPadPlus, kPadRStick, kPadLStick, kPadHome, kPadCapture},
      {kPadDown, kPadUp, kPadRight, kPadLeft, 0, 0, kPadL, kPadZL}}},
};

// A stick that the controller lacks has no calibration, and so reads 0.
PadSimpleState DecodeControls(const InputReport& report, SplitType split_type,
                              const SwitchCalibration& calibration) {
  const std::int32_t buttons = LoadButtons(report, kButtonsOffset, kButtons[split_type]);
  const PackedPair left = LoadPackedPair(report, kLeftStickOffset);
  const PackedPair right = LoadPackedPair(report, kRightStickOffset);
  return {.buttons = buttons,
          .lTrigger = buttons & kPadZL ? 1.0F : 0.0F,
          .rTrigger = buttons & kPadZR ? 1.0F : 0.0F,
          .stickLX = calibration.left_stick.x.map_stick_axis(left.x),
          .stickLY = calibration.left_stick.y.map_stick_axis(left.y),
          .stickRX = calibration.right_stick.x.map_stick_axis(right.x),
          .stickRY = calibration.right_stick.y.map_stick_axis(right.y)};
}

MotionSample LoadCounts(const InputReport& report, std::size_t offset) {
  return {.gyro = LoadVector(report, offset + kGyroInSample), .accel = LoadVector(report, offset)};
}

// Removes no gyro offset; a caller that wants it gone must subtract it from the raw counts
// beforehand.
MotionSample Scaled(const MotionSample& counts, const SwitchCalibration& calibration) {
  return {PerAxis(std::multiplies(), counts.gyro, calibration.gyro_coeff),
          PerAxis(std::multiplies(), counts.accel, calibration.accel_coeff)};
}

// The right Joy-Con has its sensor mounted upside down.
Vector3 ToControllerAxes(Vector3 v, SplitType split_type) {
  // {1, 2, 3} becomes {2, -3, -1} on the right side and {-2, 3, -1} otherwise. Both mappings are
  // pure rotations, so they suit gyro and accelerometer alike.
  return split_type == kSplitRight ? Vector3{v.y, -v.z, -v.x} : Vector3{-v.y, v.z, -v.x};
}

MotionSample DecodeMotion(const InputReport& report, SplitType split_type,
                          const SwitchCalibration& calibration) {
  MotionSample sum;
  for (const std::size_t offset : kSampleOffsets) {
    const MotionSample counts = LoadCounts(report, offset);
    // The offset is in raw counts, so it goes before scaling. Counts of 110, 120 and 130 with an
    // offset of 20 sum to 300, a mean of 100.
    sum.gyro += counts.gyro - calibration.gyro_offset;
    sum.accel += counts.accel;
  }
  constexpr float kSamples = std::size(kSampleOffsets);
  const MotionSample mean = Scaled({sum.gyro / kSamples, sum.accel / kSamples}, calibration);
  return {ToControllerAxes(mean.gyro, split_type), ToControllerAxes(mean.accel, split_type)};
}

}  // namespace

Reading DecodeSwitchReport(const InputReport& report, SplitType split_type,
                           const SwitchCalibration& calibration, const Reading& previous) {
  Reading reading;
  switch (report[0]) {
    case kFullId:
    case kFullWithAccessoryId:
      reading.simple_state = DecodeControls(report, split_type, calibration);
      reading.motion = DecodeMotion(report, split_type, calibration);
      // Tests the counts without removing the gyro offset: subtracting it from an all-zero sample
      // would make that sample look like movement.
      reading.has_motion =
          Scaled(LoadCounts(report, kSampleOffsets[0]), calibration) != MotionSample{};
      break;
    case kAnswerId:
      // The answer to a subcommand lies where the motion samples would.
      reading.simple_state = DecodeControls(report, split_type, calibration);
      reading.motion = previous.motion;
      break;
    default:
      // Sticks keep their last position, but buttons and triggers are let go, and motion stays at
      // its default.
      reading.simple_state = previous.simple_state;
      reading.simple_state.buttons = 0;
      reading.simple_state.lTrigger = 0;
      reading.simple_state.rTrigger = 0;
  }
  return reading;
}

}  // namespace cvn::pad
