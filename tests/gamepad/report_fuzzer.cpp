// An input is a byte that picks the controller, a Switch controller's flash memory, and a series of
// reports. Each report comes after four bytes: what the host does first, the time since the last
// report, how often it is repeated, and its size.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <limits>

#include "gamepad/controller_state.h"
#include "gamepad/pad_driver.h"
#include "gamepad/switch_report.h"

namespace cvn::pad {
namespace {

// Pads with zeros once the input runs out.
template <typename Record>
Record Take(ByteSpan& input, std::size_t size = sizeof(Record)) {
  std::array<std::uint8_t, sizeof(Record)> bytes = {};
  size = std::min({size, bytes.size(), input.size()});
  std::copy_n(input.begin(), size, bytes.begin());
  input = input.subspan(size);
  return std::bit_cast<Record>(bytes);
}

void RequireWithin(float low, float high, std::initializer_list<float> values) {
  for (const float value : values) {
    if (!(value >= low && value <= high)) std::abort();
  }
}

void RequireFinite(std::initializer_list<Vector3> vectors) {
  constexpr float kMax = std::numeric_limits<float>::max();
  for (const auto& [x, y, z] : vectors) RequireWithin(-kMax, kMax, {x, y, z});
}

void Check(ControllerState& state) {
  const PadSimpleState& simple = state.simple_state;
  RequireWithin(-1, 1, {simple.stickLX, simple.stickLY, simple.stickRX, simple.stickRY});
  RequireWithin(0, 1, {simple.lTrigger, simple.rTrigger});

  const MotionFusion& motion = state.motion;
  RequireFinite({state.imu_state.gyro, state.imu_state.accel, state.accumulated_gyro.Flush(),
                 motion.gravity(), motion.processed_accel(), motion.calibration.offset()});
  const auto [w, v] = motion.quaternion();
  RequireWithin(0.99F, 1.01F, {w * w + Dot(v, v)});
  RequireWithin(0, 1, {motion.auto_calibration().confidence()});
}

void Configure(ControllerState& state, std::uint8_t bits) {
  state.motion.auto_calibration_mode = bits & 3;
  state.continuous_calibration = bits & 4;
  state.reset_calibration = bits & 8;
  state.gyro_space = static_cast<GyroSpace>((bits >> 4) % 3);
}

template <typename Decode>
void Play(ByteSpan input, Decode decode) {
  ControllerState state;
  Clock::time_point now;
  while (!input.empty()) {
    const auto [host, time, repeats, size] = Take<std::array<std::uint8_t, 4>>(input);
    const auto report = Take<InputReport>(input, size);
    Configure(state, host);
    for (int i = 0; i <= repeats % 16; ++i) {
      now += std::chrono::microseconds(time * time * time);
      if (const std::optional<Reading> reading = decode(report)) state.Apply(*reading, now);
    }
    Check(state);
  }
}

void Fuzz(ByteSpan input) {
  const int kind = Take<std::uint8_t>(input) % 6;
  if (kind >= DualShock4) {
    const auto driver = kind == DualShock4 ? MakeDualShock4Driver() : MakeDualSenseDriver();
    Play(input, [&](const InputReport& report) { return driver->Decode(report); });
    return;
  }
  const auto split_type = static_cast<SplitType>(kind);
  const SwitchCalibration calibration = DecodeCalibration(Take<SwitchFlash>(input), split_type);
  RequireWithin(0, 1, {calibration.left_stick.x.step(), calibration.right_stick.x.step()});
  Reading last;
  Play(input, [&](const InputReport& report) {
    return last = DecodeSwitchReport(report, split_type, calibration, last);
  });
}

}  // namespace
}  // namespace cvn::pad

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cvn::pad::Fuzz({data, size});
  return 0;
}
