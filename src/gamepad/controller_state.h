#pragma once

#include <cstdint>

#include "gamepad/clock.h"
#include "gamepad/corvane_pad.h"
#include "gamepad/gyro_space.h"
#include "gamepad/motion_fusion.h"
#include "gamepad/reading.h"

namespace cvn::pad {

// The mean of the gyro readings between one flush and the next.
class GyroAccumulator {
 public:
  void Add(Vector3 gyro);
  // Without a reading since the last flush, gives that one's mean again.
  Vector3 Flush();

 private:
  Vector3 sum_;
  std::int64_t count_ = 0;
  Vector3 mean_;
};

// What an accepted report changed, as the host's callbacks are told it.
struct Update {
  PadSimpleState simple_state;
  PadSimpleState prev_simple_state;
  PadImuState imu_state;
  PadImuState prev_imu_state;
  PadTouchState touch_state;
  PadTouchState prev_touch_state;
  float delta_time;
  bool has_motion;
};

// What is known of a controller from its reports, and how the host wants its motion treated.
struct ControllerState {
  PadSimpleState simple_state = {};
  PadTouchState touch_state = {};
  PadTouchState prev_touch_state = {};
  MotionSample imu_state;  // Calibrated, in the controller's own axes.
  Clock::time_point last_report_time;

  MotionFusion motion;
  GyroAccumulator accumulated_gyro;  // In the gyro space.
  GyroSpace gyro_space = kLocalSpace;
  bool continuous_calibration = false;
  bool reset_calibration = false;  // Asks the next report to reset `motion`.

  Update Apply(const Reading& reading, Clock::time_point now);
  PadImuState get_transformed_imu(const MotionSample& imu) const;
};

}  // namespace cvn::pad
