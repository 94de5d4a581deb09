#include "gamepad/auto_calibration.h"

#include "gamepad/motion_settings.h"

namespace cvn::pad {
namespace {

constexpr const MotionSettings& kSettings = kMotionSettings;

// Gravity says nothing of a turn about itself, and too little for an axis this close to it.
constexpr float kAlongGravity = 0.7F;

bool Exceeds(Vector3 range, Vector3 limit) {
  return range.x > limit.x || range.y > limit.y || range.z > limit.z;
}

void Climb(float& value, float step, float limit) { value = std::min(value + step, limit); }

// The share of the old offset that is left after `time`. Without confidence nothing is.
float Retention(float time, float half_time) {
  return half_time > 0 ? std::exp2(-time / half_time) : 0;
}

// The controller's turn rate, in degrees per second, that moves the measured acceleration from one
// direction to the other.
Vector3 TurnRate(Vector3 from, Vector3 to, float time) {
  return Normalised(Cross(to, from)) * (AngleBetween(to, from) * kDegreesPerRadian / time);
}

}  // namespace

void AutoCalibration::Spread::Add(Vector3 value, std::int64_t count) {
  min = count == 1 ? value : Min(min, value);
  max = count == 1 ? value : Max(max, value);
  mean += (value - mean) / static_cast<float>(count);
}

void AutoCalibration::StillnessWindow::Add(const MotionSample& sample, float dt) {
  if (++count == 1) first_accel = sample.accel;
  gyro.Add(sample.gyro, count);
  accel.Add(sample.accel, count);
  duration += dt;
}

void AutoCalibration::StillnessCalibration(const MotionSample& sample, float dt, bool with_fusion,
                                           GyroCalibration& calibration) {
  window_.Add(sample, dt);
  if (confidence_ < 1) {
    const float growth = kSettings.still_threshold_growth_rate * dt;
    gyro_threshold_ += {growth, growth, growth};
    accel_threshold_ += {growth, growth, growth};
  }
  if (window_.count < kSettings.still_min_samples ||
      window_.duration < kSettings.still_min_window_time) {
    RaiseErrorFactor(dt);
    return;
  }

  const bool still = JudgeWindow();
  steady_ = still && window_.duration >= kSettings.still_min_correction_time;
  if (steady_) {
    CorrectFromWindow(sample.accel, dt, with_fusion, calibration);
  } else if (!still && still_ease_in_time_ > 0) {
    error_factor_ = std::max(1.0F, error_factor_ - kSettings.still_error_drop);
    still_ease_in_time_ = 0;
  } else {
    RaiseErrorFactor(dt);
  }
  if (!still) window_ = {};
}

bool AutoCalibration::JudgeWindow() {
  gyro_threshold_ = Min(gyro_threshold_, window_.gyro.range());
  accel_threshold_ = Min(accel_threshold_, window_.accel.range());
  return !Exceeds(window_.gyro.range(), gyro_threshold_ * error_factor_) &&
         !Exceeds(window_.accel.range(), accel_threshold_ * error_factor_);
}

void AutoCalibration::RaiseErrorFactor(float dt) {
  Climb(error_factor_, kSettings.still_error_climb_rate * dt, kSettings.still_max_error);
}

void AutoCalibration::CorrectFromWindow(Vector3 accel, float dt, bool with_fusion,
                                        GyroCalibration& calibration) {
  Climb(still_ease_in_time_, dt, kSettings.still_ease_in_time);
  const float strength = still_ease_in_time_ / kSettings.still_ease_in_time;
  const float retention = Retention(strength * dt, kSettings.still_half_time * confidence_);
  Climb(confidence_, kSettings.still_confidence_rate * dt, 1);

  Vector3 target = window_.gyro.mean;
  if (with_fusion) {
    const Vector3 up = Normalised(accel);
    const Vector3 turn = TurnRate(Normalised(window_.first_accel), up, window_.duration);
    const auto discount = [](float mean, float rate, float upness) {
      return std::abs(upness) <= kAlongGravity ? mean - rate : mean;
    };
    target = PerAxis(discount, target, turn, up);
  }
  calibration = {Lerp(target, calibration.offset(), retention), Length(window_.accel.mean)};
}

void AutoCalibration::SensorFusionCalibration(const MotionSample& sample, float dt,
                                              GyroCalibration& calibration) {
  if (dt <= 0) return;
  if (fusion_.previous_accel == Vector3{}) {
    fusion_ = {.smoothed_gyro = {}, .smoothed_accel = sample.accel, .previous_accel = sample.accel};
    return;
  }
  // Some accelerometers are read less often than the controller reports.
  if (sample.accel == fusion_.previous_accel) {
    fusion_.pending_time += dt;
    return;
  }

  const FusionState before = fusion_;
  const float time = dt + before.pending_time;
  const float smoothing = std::exp2(-kSettings.fusion_smoothing_strength * time);
  fusion_.smoothed_gyro = Lerp(sample.gyro, before.smoothed_gyro, smoothing);
  fusion_.smoothed_accel = Lerp(sample.accel, before.smoothed_accel, smoothing);
  fusion_.previous_accel = sample.accel;
  fusion_.pending_time = 0;

  const float angular_acceleration = Length(fusion_.smoothed_gyro - before.smoothed_gyro) / time;
  steady_ = angular_acceleration <= kSettings.fusion_max_angular_acceleration;
  if (!steady_) {
    fusion_.ease_in_time = 0;
    return;
  }

  Climb(fusion_.ease_in_time, time, kSettings.fusion_ease_in_time);
  const float strength = fusion_.ease_in_time / kSettings.fusion_ease_in_time;
  const float retention = Retention(strength * time, kSettings.fusion_half_time * confidence_);
  Climb(confidence_, kSettings.fusion_confidence_rate * time, 1);

  const Vector3 up = Normalised(fusion_.smoothed_accel);
  const Vector3 turn = TurnRate(Normalised(before.smoothed_accel), up, time);
  const Vector3 offset = calibration.offset();
  const Vector3 candidate = Lerp(fusion_.smoothed_gyro - turn, offset, retention);
  const auto weigh = [](float fresh, float old, float upness) {
    return Lerp(fresh, old, std::abs(upness) > kAlongGravity ? 1 : std::abs(upness));
  };
  calibration = {PerAxis(weigh, candidate, offset, up), Length(fusion_.smoothed_accel)};
}

}  // namespace cvn::pad
