#pragma once

#include "gamepad/auto_calibration.h"
#include "gamepad/gyro_calibration.h"
#include "gamepad/motion_sample.h"

namespace cvn::pad {

// The bits of MotionFusion::auto_calibration_mode.
enum AutoCalibrationMode { kStillness = 1, kSensorFusion = 2 };

// Turns a controller's motion samples into a calibrated gyro, an orientation and the direction of
// gravity.
class MotionFusion {
 public:
  // `dt` is the seconds since the sample before. A sample of all zeros is ignored.
  void process_motion(const MotionSample& sample, float dt);

  // Forgets the offset and the orientation.
  void Reset();
  // Forgets the offset, and all that automatic calibration has learnt.
  void reset_continuous_calibration();

  Vector3 gyro() const { return gyro_; }
  const Quaternion& quaternion() const { return orientation_.quaternion; }
  Vector3 processed_accel() const { return orientation_.processed_accel; }
  // Points against the acceleration measured at rest.
  Vector3 gravity() const { return orientation_.gravity; }
  const AutoCalibration& auto_calibration() const { return auto_calibration_; }

  GyroCalibration calibration;
  int auto_calibration_mode = 0;
  // Takes every sample as one at rest. It overrides the automatic modes.
  bool manual_calibration = false;

 private:
  // The vectors are in the controller's axes.
  struct Orientation {
    Quaternion quaternion;
    Vector3 processed_accel;
    Vector3 gravity;
    Vector3 smoothed_accel;
    float shakiness = 0;
  };

  void Calibrate(const MotionSample& sample, float dt);
  void UpdateOrientation(Vector3 accel, float dt);
  void CorrectGravity(Vector3 accel, float turn_rate, float dt);

  Vector3 gyro_;
  Orientation orientation_;
  AutoCalibration auto_calibration_;
};

}  // namespace cvn::pad
