#pragma once

#include <cstdint>
#include <optional>

#include "common/gamepad_state.h"
#include "overlay/canvas.h"

// An Xbox-style pad that lights up what is pressed, in a design box of 300 by 250 units.
namespace cvn {

// The shapes that are neither ellipses nor rectangles.
struct GamepadGeometry {
  ComPtr<ID2D1PathGeometry> body;
  ComPtr<ID2D1PathGeometry> left_bumper;
  ComPtr<ID2D1PathGeometry> right_bumper;
  ComPtr<ID2D1PathGeometry> left_trigger;
  ComPtr<ID2D1PathGeometry> right_trigger;
  ComPtr<ID2D1PathGeometry> dpad_up;
  ComPtr<ID2D1PathGeometry> dpad_down;
  ComPtr<ID2D1PathGeometry> dpad_left;
  ComPtr<ID2D1PathGeometry> dpad_right;
};

// Empty unless every shape could be made.
std::optional<GamepadGeometry> BuildGamepadGeometry(ID2D1Factory& factory);

// As much of a pad's state as the picture shows: equal poses look the same.
struct GamepadPose {
  explicit GamepadPose(const GamepadState& state);

  bool operator==(const GamepadPose&) const = default;

  std::uint32_t buttons;
  // How far the caps are from the middle of their wells.
  PathPoint left_stick;
  PathPoint right_stick;
  // 0 when pulled too little to show.
  float left_trigger;
  float right_trigger;
};

// The canvas's transform scales and places the design box.
void DrawGamepad(Canvas& canvas, const GamepadGeometry& geometry, const GamepadPose& pose);

}  // namespace cvn
