/*
 * Turns each decoded reading into the controller's new state and an Update that also holds the old
 * one. Apply swaps the last report's values out, feeds the motion to the fusion, and then
 * expresses the calibrated gyro in the chosen space, for the Update and the running mean alike.
 */
#include "gamepad/controller_state.h"

#include <utility>

namespace cvn::pad {

void GyroAccumulator::Add(Vector3 gyro) {
  sum_ += gyro;
  ++count_;
}

Vector3 GyroAccumulator::Flush() {
  if (count_ > 0) mean_ = sum_ / static_cast<float>(count_);
  sum_ = {};
  count_ = 0;
  return mean_;
}

Update ControllerState::Apply(const Reading& reading, Clock::time_point now) {
  const float delta_time = ToSeconds(now - std::exchange(last_report_time, now));
  const PadSimpleState prev_simple_state = std::exchange(simple_state, reading.simple_state);
  prev_touch_state = std::exchange(touch_state, reading.touch_state);
  const MotionSample prev_imu_state = imu_state;

  if (std::exchange(reset_calibration, false)) motion.Reset();
  // With automatic calibration on, the host's flag is not copied, so a pause takes effect only
  // with a report that comes in mode 0.
  if (motion.auto_calibration_mode == 0) motion.manual_calibration = continuous_calibration;
  motion.process_motion(reading.motion, delta_time);
  imu_state = {motion.gyro(), reading.motion.accel};

  const PadImuState imu = get_transformed_imu(imu_state);
  accumulated_gyro.Add({imu.gyroX, imu.gyroY, imu.gyroZ});
  // The older sample is converted afresh with the present gravity and gyro space, so that the two
  // can be compared.
  return {.simple_state = simple_state,
          .prev_simple_state = prev_simple_state,
          .imu_state = imu,
          .prev_imu_state = get_transformed_imu(prev_imu_state),
          .touch_state = touch_state,
          .prev_touch_state = prev_touch_state,
          .delta_time = delta_time,
          .has_motion = reading.has_motion};
}

PadImuState ControllerState::get_transformed_imu(const MotionSample& imu) const {
  const Vector3 gyro = ToGyroSpace(gyro_space, imu.gyro, motion.gravity());
  return {imu.accel.x, imu.accel.y, imu.accel.z, gyro.x, gyro.y, gyro.z};
}

}  // namespace cvn::pad
