#pragma once

#include <array>
#include <cstdint>

#include "common/gamepad_state.h"
#include "config/mapping_config.h"
#include "input/input_simulator.h"
#include "mapping/stick.h"

namespace cvn {

// Moves the pointer and turns the wheel for the sticks that are in Mouse or Scroll mode.
class StickComputer {
 public:
  void Configure(const ActionSetBindings& bindings);

  // One tick, in which the stick named by `skipped` does nothing.
  void Apply(const GamepadState& state, Stick skipped, InputSimulator& simulator);

 private:
  struct Block {
    void Configure(const StickConfig& config);
    // From 0 at the edge of the dead zone to 1 at full deflection.
    float Curve(float deflection) const;
    // In pixels, with y downwards.
    Point ComputeMouseDelta(StickPosition position) const;
    // In wheel units: whole notches, with the fraction kept for the next tick.
    std::int32_t ComputeScroll(StickPosition position);

    Stick stick = Stick::kNone;
    StickMode mode = StickMode::None;
    float deadzone = 0;
    float sensitivity = 0;  // Pixels or notches per tick at full deflection.
    float exponent = 0;
    bool horizontal = false;
    bool reverse = false;
    float accumulator = 0;
  };

  std::array<Block, 2> blocks_ = {{{.stick = Stick::kLeft}, {.stick = Stick::kRight}}};
};

}  // namespace cvn
