/*
 * Turns raw flash blocks into the ranges and scales by which stick and motion counts are
 * converted. DecodeCalibration picks the user's or the factory's block for each stick and for the
 * motion sensors, then unpacks it. Bad stick data is not reported as an error: an axis whose
 * limits are out of order simply reads 0.
 */
#include "gamepad/switch_calibration.h"

#include <algorithm>
#include <cstddef>

#include "gamepad/report_bytes.h"

namespace cvn::pad {
namespace {

// A user's block counts only when it begins with this.
constexpr std::uint32_t kUserMagic = 0xA1B2;
constexpr std::size_t kMagicSize = 2;

// A stick's block is three packed pairs, in an order that differs between the two sticks.
struct StickLayout {
  std::size_t centre;
  std::size_t below;
  std::size_t above;
};
constexpr StickLayout kLeftLayout = {.centre = 3, .below = 6, .above = 0};
constexpr StickLayout kRightLayout = {.centre = 0, .below = 3, .above = 6};
constexpr std::size_t kStickBlockSize = 9;

constexpr std::size_t kAccelOffsets = 0;
constexpr std::size_t kGyroOffsets = 12;

// The marker is little-endian, so a user's block begins with the bytes 0xB2, 0xA1. What follows
// them is laid out like the factory block.
ByteSpan Choose(ByteSpan user_block, ByteSpan factory_block) {
  const bool calibrated = LoadUnsigned(user_block, 0, kMagicSize) == kUserMagic;
  return calibrated ? user_block.subspan(kMagicSize) : factory_block;
}

// The flash stores distances from the centre, not limits: centre 2000, below 1400 and above 1500
// give 600, 2000 and 3500. If `below` exceeds the centre, the minimum wraps round to a large
// number, and InOrder then rejects the axis.
AxisCalibration MakeAxis(std::uint16_t centre, std::uint16_t below, std::uint16_t above) {
  return {static_cast<std::uint16_t>(centre - below), centre,
          static_cast<std::uint16_t>(centre + above)};
}

StickCalibration DecodeStick(ByteSpan block, const StickLayout& layout) {
  const PackedPair centre = LoadPackedPair(block, layout.centre);
  const PackedPair below = LoadPackedPair(block, layout.below);
  const PackedPair above = LoadPackedPair(block, layout.above);
  return {MakeAxis(centre.x, below.x, above.x), MakeAxis(centre.y, below.y, above.y)};
}

// The scales at which a sensor reads `value` at `counts`, given where its zero lies.
Vector3 Coefficients(double value, float counts, Vector3 offsets) {
  // The test avoids a division by zero. With value 4, counts 16384 and an offset of 384, the scale
  // is 4 / 16000 = 0.00025.
  const auto scale = [&](float offset) {
    return offset == counts ? 0 : static_cast<float>(value / (counts - offset));
  };
  return PerAxis(scale, offsets);
}

bool InOrder(const AxisCalibration& axis) {
  return axis.min < axis.centre && axis.centre < axis.max;
}

}  // namespace

float AxisCalibration::map_stick_axis(std::uint16_t raw) const {
  // Strict order also keeps `reach` above zero. With limits 600, 2000 and 3500, raw 1300 gives
  // -700 / 1400 = -0.5, and raw 4000 is clamped to 3500 and gives 1.
  if (!InOrder(*this)) return 0;
  const int deflection = std::clamp(raw, min, max) - centre;
  const int reach = deflection < 0 ? centre - min : max - centre;
  return static_cast<float>(deflection) / static_cast<float>(reach);
}

float AxisCalibration::step() const {
  return InOrder(*this) ? 1 / static_cast<float>(max - centre) : 0;
}

SwitchCalibration DecodeCalibration(const SwitchFlash& flash, SplitType split_type) {
  const ByteSpan user = flash.user_stick_cal;
  const ByteSpan factory = flash.factory_stick_cal;
  SwitchCalibration calibration;
  if (split_type == kSplitLeft || split_type == kSplitFull) {
    calibration.left_stick = DecodeStick(Choose(user, factory), kLeftLayout);
  }
  if (split_type == kSplitRight || split_type == kSplitFull) {
    // The right stick's user block is the last 11 of the 22 bytes and has a marker of its own, so
    // one stick may use the user's values while the other keeps the factory's.
    calibration.right_stick =
        DecodeStick(Choose(user.last(kMagicSize + kStickBlockSize), factory.last(kStickBlockSize)),
                    kRightLayout);
  }

  const ByteSpan imu = Choose(flash.user_imu_cal, flash.factory_imu_cal);
  calibration.gyro_offset = LoadVector(imu, kGyroOffsets);
  calibration.accel_coeff = Coefficients(4, 16384, LoadVector(imu, kAccelOffsets));
  calibration.gyro_coeff = Coefficients(936, 13371, calibration.gyro_offset);
  return calibration;
}

}  // namespace cvn::pad
