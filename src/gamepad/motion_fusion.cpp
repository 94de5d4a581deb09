/*
 * Integrates the gyro into an orientation and corrects its drift with the accelerometer.
 * process_motion calibrates first, so a sample already counts towards the offset that is taken
 * from its own gyro, then turns quaternion and gravity by the result and pulls both towards what
 * the accelerometer says. Everything carries over to the next call, so samples must come in order.
 */
#include "gamepad/motion_fusion.h"

#include "gamepad/motion_settings.h"

namespace cvn::pad {
namespace {

constexpr const MotionSettings& kSettings = kMotionSettings;
constexpr Vector3 kDown = {0, -1, 0};

// How fast, in g per second, the gravity estimate may move towards what the accelerometer says.
float CorrectionSpeed(float shakiness, float turn_rate, float error) {
  const float speed =
      Lerp(kSettings.gravity_still_speed, kSettings.gravity_shaky_speed,
           Ramp(shakiness, kSettings.shake_min_threshold, kSettings.shake_max_threshold));
  // The bound only ever slows the correction: at 2 radians per second it is 0.2 g per second, and
  // at 0.05 the minimum of 0.01 holds.
  const float bound =
      std::max(kSettings.gravity_min_speed, turn_rate * kSettings.gravity_gyro_factor);
  if (speed <= bound) return speed;
  return Lerp(
      bound, speed,
      Ramp(error, kSettings.gravity_gyro_min_threshold, kSettings.gravity_gyro_max_threshold));
}

}  // namespace

void MotionFusion::process_motion(const MotionSample& sample, float dt) {
  if (sample == MotionSample{}) return;
  Calibrate(sample, dt);
  gyro_ = sample.gyro - calibration.offset();
  UpdateOrientation(sample.accel, dt);
}

void MotionFusion::Reset() {
  calibration = {};
  gyro_ = {};
  orientation_ = {};
}

void MotionFusion::reset_continuous_calibration() {
  calibration = {};
  auto_calibration_ = {};
}

void MotionFusion::Calibrate(const MotionSample& sample, float dt) {
  if (manual_calibration) calibration.Add(sample);
  const int mode = manual_calibration ? 0 : auto_calibration_mode;

  if (mode & kStillness) {
    auto_calibration_.StillnessCalibration(sample, dt, mode & kSensorFusion, calibration);
  } else {
    auto_calibration_.InterruptStillness();
  }
  if (mode == kSensorFusion) {
    auto_calibration_.SensorFusionCalibration(sample, dt, calibration);
  } else {
    auto_calibration_.InterruptSensorFusion();
  }
}

void MotionFusion::UpdateOrientation(Vector3 accel, float dt) {
  // These names refer into orientation_, so what CorrectGravity writes there shows in `gravity`
  // below.
  auto& [quaternion, processed_accel, gravity, smoothed_accel, shakiness] = orientation_;

  const float turn_rate = Length(gyro_) / kDegreesPerRadian;
  const Quaternion turn = RotationAbout(gyro_, turn_rate * dt);
  quaternion = quaternion * turn;
  // Seen from the controller, the world turns the other way.
  gravity = Rotated(gravity, Conjugate(turn));

  // Without acceleration there is no direction to correct towards, so the gyro alone carries the
  // orientation.
  if (Length(accel) > 0) {
    // Turned along with the controller, or a mere rotation would pass for shaking.
    smoothed_accel = Rotated(smoothed_accel, Conjugate(turn));
    const float decay = std::exp2(-dt / kSettings.shake_half_time);
    // Jumps to a new peak at once, then halves every 0.25 s: 0.4 g fades to 0.2.
    shakiness = std::max(Length(accel - smoothed_accel), shakiness * decay);
    smoothed_accel = Lerp(accel, smoothed_accel, decay);
    CorrectGravity(accel, turn_rate, dt);

    // Hosts rely on this very convention, which corvane_pad.h describes.
    const Vector3 down = Rotated(Normalised(gravity), Conjugate(quaternion));
    quaternion = quaternion * RotationAbout(Cross(kDown, down), AngleBetween(kDown, down));
  }
  processed_accel = accel + gravity;
  quaternion = Normalised(quaternion);
}

void MotionFusion::CorrectGravity(Vector3 accel, float turn_rate, float dt) {
  Vector3& gravity = orientation_.gravity;
  const Vector3 target = Normalised(accel) * -calibration.gravity_magnitude();
  const Vector3 error = target - gravity;
  const float distance = Length(error);
  const float step = CorrectionSpeed(orientation_.shakiness, turn_rate, distance) * dt;
  // Landing on the target when the step would reach it prevents overshoot, and spares a zero error
  // from being normalised.
  gravity = distance > step ? gravity + Normalised(error) * step : target;
}

}  // namespace cvn::pad
