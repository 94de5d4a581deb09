#pragma once

#include <cstdint>

#include "gamepad/motion_sample.h"

namespace cvn::pad {

// What the sensors read at rest: the mean of the samples added, unless it was set outright.
class GyroCalibration {
 public:
  GyroCalibration() = default;
  GyroCalibration(Vector3 offset, float gravity_magnitude)
      : sum_(offset), sum_accel_magnitude_(gravity_magnitude), count_(1) {}

  void Add(const MotionSample& sample) {
    sum_ += sample.gyro;
    sum_accel_magnitude_ += Length(sample.accel);
    ++count_;
  }

  // Keeps the magnitude of gravity only if it rests on several samples.
  void SetOffset(Vector3 offset) { *this = {offset, count_ > 1 ? gravity_magnitude() : 1}; }

  Vector3 offset() const { return count_ > 0 ? sum_ / static_cast<float>(count_) : Vector3{}; }

  float gravity_magnitude() const {
    return count_ > 0 ? sum_accel_magnitude_ / static_cast<float>(count_) : 1;
  }

 private:
  Vector3 sum_;
  float sum_accel_magnitude_ = 0;
  std::int64_t count_ = 0;
};

}  // namespace cvn::pad
