#pragma once

#include <cstdint>

#include "gamepad/gyro_calibration.h"
#include "gamepad/motion_sample.h"

namespace cvn::pad {

// Learns the gyro's offset while the controller is in use. Each method needs an unbroken run of
// samples, so it must be interrupted whenever a sample passes it by.
class AutoCalibration {
 public:
  // From a spell of stillness. `with_fusion` discounts a slow turn that the accelerometer shows.
  void StillnessCalibration(const MotionSample& sample, float dt, bool with_fusion,
                            GyroCalibration& calibration);
  void InterruptStillness() { window_ = {}; }

  // From how far the gyro disagrees with the turning of gravity.
  void SensorFusionCalibration(const MotionSample& sample, float dt, GyroCalibration& calibration);
  void InterruptSensorFusion() { fusion_ = {}; }

  float confidence() const { return confidence_; }
  // The last judgement of either method.
  bool steady() const { return steady_; }

 private:
  // The spread of one sensor's readings.
  struct Spread {
    Vector3 min;
    Vector3 max;
    Vector3 mean;

    // `count` includes `value`.
    void Add(Vector3 value, std::int64_t count);
    Vector3 range() const { return max - min; }
  };

  struct StillnessWindow {
    Spread gyro;
    Spread accel;
    Vector3 first_accel;
    std::int64_t count = 0;
    float duration = 0;

    void Add(const MotionSample& sample, float dt);
  };

  struct FusionState {
    Vector3 smoothed_gyro;
    Vector3 smoothed_accel;
    Vector3 previous_accel;
    float pending_time = 0;  // Of the samples that repeated `previous_accel`.
    float ease_in_time = 0;
  };

  // Tightens the thresholds to the window, and tells whether it keeps within them.
  bool JudgeWindow();
  void RaiseErrorFactor(float dt);
  void CorrectFromWindow(Vector3 accel, float dt, bool with_fusion, GyroCalibration& calibration);

  StillnessWindow window_;
  Vector3 gyro_threshold_ = {1, 1, 1};
  Vector3 accel_threshold_ = {0.25F, 0.25F, 0.25F};
  float error_factor_ = 1;
  float still_ease_in_time_ = 0;
  FusionState fusion_;
  float confidence_ = 0;
  bool steady_ = false;
};

}  // namespace cvn::pad
