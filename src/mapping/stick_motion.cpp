#include "mapping/stick_motion.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "common/log.h"
#include "config/action.h"

namespace cvn {
namespace {

constexpr char kTag[] = "StickComputer";

// The speeds per tick at a configured sensitivity of 0, and what a sensitivity of 1 adds.
constexpr float kMinPixels = 1;
constexpr float kPixelRange = 29;
constexpr float kMinNotches = 0.2F;
constexpr float kNotchRange = 9.8F;

// Skipped ticks and jitter make the pointer's path look less mechanical.
constexpr float kSkippedTickShare = 0.08F;
constexpr float kJitterPixels = 0.5F;

constexpr int kScrollsPerLogLine = 30;

// Not-a-number, which extreme settings can give, counts as 0.
float ClampToUnit(float value) { return value > 0 ? std::min(value, 1.0F) : 0; }

// Uniform in [0, 1). Only the mapping worker draws.
float Draw() {
  static std::mt19937 generator{std::random_device()()};
  return std::uniform_real_distribution<float>()(generator);
}

// The sum is a double, since a float would now and then round it up to the end of its range and so
// put a whole number of pixels off by one.
double Jitter(double pixels) { return pixels == 0 ? 0 : pixels + (2 * Draw() - 1) * kJitterPixels; }

std::int32_t Round(double pixels) { return static_cast<std::int32_t>(std::lround(pixels)); }

}  // namespace

void StickComputer::Configure(const ActionSetBindings& bindings) {
  blocks_[0].Configure(bindings.left_stick);
  blocks_[1].Configure(bindings.right_stick);
}

void StickComputer::Apply(const GamepadState& state, Stick skipped, InputSimulator& simulator) {
  Point move;
  std::int32_t vertical = 0;
  std::int32_t horizontal = 0;
  for (Block& block : blocks_) {
    if (block.stick == skipped) continue;
    const StickPosition position = ReadStick(state, block.stick);
    if (block.mode == StickMode::Mouse) {
      const Point delta = block.ComputeMouseDelta(position);
      move = {move.x + delta.x, move.y + delta.y};
    } else if (block.mode == StickMode::Scroll) {
      (block.horizontal ? horizontal : vertical) += block.ComputeScroll(position);
    }
  }
  if (move.x != 0 || move.y != 0) simulator.MouseMove(move.x, move.y);
  if (vertical != 0) simulator.MouseWheel(vertical, /*horizontal=*/false);
  if (horizontal != 0) simulator.MouseWheel(horizontal, /*horizontal=*/true);
}

void StickComputer::Block::Configure(const StickConfig& config) {
  mode = config.mode;
  deadzone = config.deadzone;
  exponent = config.exponent;
  const bool left = stick == Stick::kLeft;
  if (mode == StickMode::Mouse) {
    sensitivity = ClampToUnit(config.sensitivity) * kPixelRange + kMinPixels;
    Log(kInfo, kTag,
        left ? "左摇杆映射: Mouse (死区=%.2f, 灵敏度=%.2f→%.1fpx, 指数=%.1f)"
             : "右摇杆映射: Mouse (死区=%.2f, 灵敏度=%.2f→%.1fpx, 指数=%.1f)",
        deadzone, config.sensitivity, sensitivity, exponent);
  } else if (mode == StickMode::Scroll) {
    sensitivity = ClampToUnit(config.sensitivity) * kNotchRange + kMinNotches;
    horizontal = config.drive_axis == "x";
    reverse = config.scroll_reverse;
    Log(kInfo, kTag,
        left ? "左摇杆映射: Scroll (死区=%.2f, 灵敏度=%.2f→%.1f, 指数=%.1f%s%s)"
             : "右摇杆映射: Scroll (死区=%.2f, 灵敏度=%.2f→%.1f, 指数=%.1f%s%s)",
        deadzone, config.sensitivity, sensitivity, exponent, horizontal ? ", drive_axis=x" : "",
        reverse ? ", 反转" : "");
  }
}

float StickComputer::Block::Curve(float deflection) const {
  if (!(deadzone < 1)) return 0;
  const float travel = ClampToUnit((deflection - deadzone) / (1 - deadzone));
  return ClampToUnit(std::pow(travel, exponent));
}

Point StickComputer::Block::ComputeMouseDelta(StickPosition position) const {
  const float magnitude = position.Magnitude();
  // A centred stick has no direction, even without a dead zone.
  const bool deflected = magnitude > 0 && magnitude >= deadzone;
  if (!deflected || Draw() < kSkippedTickShare) return {};
  const float curve = Curve(magnitude);
  return {Round(Jitter(position.x / magnitude * curve * sensitivity)),
          Round(Jitter(-position.y / magnitude * curve * sensitivity))};
}

std::int32_t StickComputer::Block::ComputeScroll(StickPosition position) {
  const float magnitude = position.Magnitude();
  if (deadzone > magnitude) {
    accumulator = 0;
    return 0;
  }
  const float axis = horizontal ? position.x : position.y;
  if (std::abs(axis) > deadzone) {
    const float sign = (axis >= 0) != reverse ? 1 : -1;
    accumulator += Curve(std::abs(axis)) * sign * sensitivity;
  }
  const float notches = std::trunc(accumulator);
  if (notches == 0) return 0;
  accumulator -= notches;
  const std::int32_t amount = kWheelNotch * static_cast<std::int32_t>(notches);

  static int scrolls_since_logged = 0;
  if (++scrolls_since_logged == kScrollsPerLogLine) {
    scrolls_since_logged = 0;
    Log(kDebug, "StickScroll",
        "Scroll delta=%d (axis=%.2f, mag=%.2f, accum=%.2f, horiz=%d, reverse=%d)", amount, axis,
        magnitude, accumulator, horizontal, reverse);
  }
  return amount;
}

}  // namespace cvn
