#pragma once

#include <array>
#include <cstdint>

#include "gamepad/motion_sample.h"
#include "gamepad/pad_identity.h"

namespace cvn::pad {

// The blocks of a Switch controller's flash memory that the library reads.
struct SwitchFlash {
  std::array<std::uint8_t, 24> factory_imu_cal;
  std::array<std::uint8_t, 18> factory_stick_cal;
  std::array<std::uint8_t, 12> colour_data;
  std::array<std::uint8_t, 6> sensor_params;
  std::array<std::uint8_t, 18> stick_params_left;
  std::array<std::uint8_t, 18> stick_params_right;
  std::array<std::uint8_t, 22> user_stick_cal;
  std::array<std::uint8_t, 26> user_imu_cal;
};

// In raw counts.
struct AxisCalibration {
  std::uint16_t min = 0;
  std::uint16_t centre = 0;
  std::uint16_t max = 0;

  // From -1 to 1, each side scaled on its own. Both are 0 unless min, centre and max are in order.
  float map_stick_axis(std::uint16_t raw) const;
  float step() const;
};

struct StickCalibration {
  AxisCalibration x;
  AxisCalibration y;
};

// Until it has been read from the controller, it turns every reading into 0.
struct SwitchCalibration {
  StickCalibration left_stick;
  StickCalibration right_stick;
  Vector3 accel_coeff;  // g per count.
  Vector3 gyro_coeff;   // Degrees per second per count.
  Vector3 gyro_offset;  // Counts.
};

// What the user has calibrated takes the place of the factory's values.
SwitchCalibration DecodeCalibration(const SwitchFlash& flash, SplitType split_type);

}  // namespace cvn::pad
