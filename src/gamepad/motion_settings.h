#pragma once

namespace cvn::pad {

// The tuning of the gyro calibration and of the gravity estimate. Times are seconds, rates are per
// second.
struct MotionSettings {
  // A stillness window is judged once it has this many samples and lasts this long, and corrects
  // the offset once it has been still for the correction time.
  int still_min_samples = 10;
  float still_min_window_time = 0.5F;
  float still_min_correction_time = 2.0F;
  // The thresholds of stillness grow until there is confidence. The error factor, by which a window
  // may exceed them, climbs while nothing is corrected and drops when a correction ends.
  float still_max_error = 2.0F;
  float still_threshold_growth_rate = 0.2F;
  float still_error_climb_rate = 0.1F;
  float still_error_drop = 0.1F;
  float still_ease_in_time = 3.0F;
  float still_half_time = 0.1F;
  float still_confidence_rate = 1.0F;

  float fusion_smoothing_strength = 2.0F;
  float fusion_max_angular_acceleration = 20.0F;  // Degrees per second squared.
  float fusion_ease_in_time = 3.0F;
  float fusion_half_time = 0.1F;
  float fusion_confidence_rate = 1.0F;

  // Between these shakinesses, in g, gravity's correction slows from its still to its shaky speed.
  float shake_max_threshold = 0.4F;
  float shake_min_threshold = 0.01F;
  float shake_half_time = 0.25F;
  float gravity_still_speed = 1.0F;
  float gravity_shaky_speed = 0.1F;
  // A small error is corrected no faster than this share of the turn rate, so that the correction
  // hides in the movement. Between the two errors that follow, in g, the bound gives way.
  float gravity_gyro_factor = 0.1F;
  float gravity_gyro_min_threshold = 0.05F;
  float gravity_gyro_max_threshold = 0.25F;
  float gravity_min_speed = 0.01F;
};

inline constexpr MotionSettings kMotionSettings;

}  // namespace cvn::pad
