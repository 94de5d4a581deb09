#include "gamepad/gyro_space.h"

namespace cvn::pad {
namespace {

// On its side a controller has no horizontal pitch axis, so pitch fades out on the way there.
constexpr float kSideReductionThreshold = 0.125F;
// Lets a turn within about 45 degrees of the vertical count in full.
constexpr float kYawRelaxFactor = 1.41F;

Vector3 world_space_gyro(Vector3 gyro, Vector3 gravity) {
  const Vector3 pitch_axis = Normalised(Vector3{1, 0, 0} - gravity * gravity.x);
  const float uprightness = std::max(std::abs(gravity.y), std::abs(gravity.z));
  const float reduction = Ramp(uprightness, kSideReductionThreshold, 2 * kSideReductionThreshold);
  return {Dot(pitch_axis, gyro) * reduction, -Dot(gravity, gyro), 0};
}

Vector3 player_space_gyro(Vector3 gyro, Vector3 gravity) {
  const Vector3 yaw_and_roll = {0, gyro.y, gyro.z};
  const float about_gravity = Dot(yaw_and_roll, gravity);
  const float yaw = std::min(Length(yaw_and_roll), std::abs(about_gravity) * kYawRelaxFactor);
  return {gyro.x, about_gravity > 0 ? -yaw : yaw, 0};
}

}  // namespace

Vector3 ToGyroSpace(GyroSpace space, Vector3 gyro, Vector3 gravity) {
  if (space == kWorldSpace) return world_space_gyro(gyro, gravity);
  if (space == kPlayerSpace) return player_space_gyro(gyro, gravity);
  return gyro;
}

}  // namespace cvn::pad
