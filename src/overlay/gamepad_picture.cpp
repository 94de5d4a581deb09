#include "overlay/gamepad_picture.h"

#include <string_view>

#include "overlay/svg_path.h"

namespace cvn {
namespace {

constexpr struct {
  ComPtr<ID2D1PathGeometry> GamepadGeometry::*shape;
  std::string_view data;
} kPaths[] = {
    {&GamepadGeometry::body,
     "M149.883 94 C215.465 94 234.096 108.308 239.589 128.875 L253.858 181.188 L259.115 200.461 "
     "C260.344 204.967 260.344 209.72 259.115 214.227 L257.846 218.879 "
     "C255.491 227.511 247.651 233.5 238.703 233.5 C232.786 233.5 227.178 230.86 223.409 226.299 "
     "L197.951 195.5 C195.923 192.971 192.857 191.5 189.615 191.5 L110.258 191.5 "
     "C106.994 191.5 103.904 192.969 101.843 195.5 L76.337 226.337 "
     "C72.5846 230.874 67.004 233.5 61.1165 233.5 C52.203 233.5 44.3939 227.53 42.0557 218.929 "
     "L40.8405 214.458 C39.6354 210.025 39.6354 205.35 40.8405 200.917 L46.0166 181.875 "
     "L60.0498 130.25 C65.6345 108.896 84.9266 94 106.999 94 L149.883 94 Z"},
    {&GamepadGeometry::left_bumper,
     "M122 81.7647 C122 77.4764 118.524 74 114.235 74 L107.308 74 L92.6163 74 L77.9245 74 "
     "L75.7919 74 C72.4879 74 69.354 75.4649 67.235 77.9998 L67.0592 78.2101 "
     "C63.5867 82.364 63.7122 88.4433 67.3532 92.4503 C69.4074 94.711 72.3202 96 75.3748 96 "
     "L75.5569 96 C77.1182 96 78.6624 95.675 80.0913 95.0457 L85.2704 92.7647 "
     "C90.1147 90.6312 95.3499 89.5294 100.643 89.5294 L107.308 89.5294 L114.235 89.5294 "
     "C118.524 89.5294 122 86.053 122 81.7647 Z"},
    {&GamepadGeometry::right_bumper,
     "M178 81.7647 C178 77.4764 181.476 74 185.765 74 L192.692 74 L207.384 74 L222.075 74 "
     "L224.208 74 C227.512 74 230.646 75.4649 232.765 77.9998 L232.941 78.2101 "
     "C236.413 82.364 236.288 88.4433 232.647 92.4503 C230.593 94.711 227.68 96 224.625 96 "
     "L224.443 96 C222.882 96 221.338 95.675 219.909 95.0457 L214.73 92.7647 "
     "C209.885 90.6312 204.65 89.5294 199.357 89.5294 L192.692 89.5294 L185.765 89.5294 "
     "C181.476 89.5294 178 86.053 178 81.7647 Z"},
    {&GamepadGeometry::left_trigger,
     "M109.492 60.6424 C109.492 54.8819 108.538 49.1612 106.669 43.7126 L104.165 36.4154 "
     "C103.839 35.4669 103.389 34.5661 102.825 33.7367 "
     "C98.3481 27.147 88.6366 27.147 84.1596 33.7367 "
     "C83.596 34.5661 83.1456 35.4669 82.8202 36.4154 L80.3162 43.7126 "
     "C78.4465 49.1612 77.4923 54.8819 77.4923 60.6424 C77.4923 66.3627 82.1296 71 87.8499 71 "
     "L89.4923 71 L93.4923 71 L97.4923 71 L99.1347 71 "
     "C104.855 71 109.492 66.3627 109.492 60.6424 Z"},
    {&GamepadGeometry::right_trigger,
     "M192.492 60.6424 C192.492 54.8796 193.419 49.1544 195.237 43.6858 L197.678 36.3409 "
     "C197.977 35.4417 198.393 34.5855 198.913 33.794 "
     "C203.208 27.2695 212.777 27.2695 217.071 33.794 "
     "C217.592 34.5855 218.007 35.4417 218.306 36.3409 L220.748 43.6858 "
     "C222.566 49.1544 223.492 54.8796 223.492 60.6424 C223.492 66.3627 218.855 71 213.135 71 "
     "L211.867 71 L207.992 71 L204.117 71 L202.85 71 C197.13 71 192.492 66.3627 192.492 60.6424 Z"},
    {&GamepadGeometry::dpad_up,
     "M116 155.648 L116 151.141 L116 149.241 C116 147.632 117.166 146.26 118.754 146 "
     "C120.572 145.702 122.435 145.702 124.254 146 C125.837 146.26 127 147.629 127 149.234 "
     "L127 155.648 C127 156.146 126.588 156.549 126.09 156.549 L116.924 156.549 L116.901 156.549 "
     "C116.404 156.549 116 156.146 116 155.648 Z"},
    {&GamepadGeometry::dpad_down,
     "M116.036 176.882 C116.045 178.479 117.203 179.838 118.779 180.098 "
     "C120.586 180.397 122.447 180.395 124.254 180.098 C125.837 179.838 127 178.469 127 176.864 "
     "L127 170.451 C127 169.953 126.588 169.549 126.09 169.549 L116.902 169.549 "
     "C116.404 169.549 116 169.953 116 170.451 L116.036 176.882 Z"},
    {&GamepadGeometry::dpad_left,
     "M114.088 157.542 L107.678 157.542 C106.071 157.542 104.702 158.706 104.444 160.292 "
     "C104.148 162.113 104.148 163.97 104.444 165.792 "
     "C104.702 167.377 106.071 168.542 107.678 168.542 L114.088 168.542 "
     "C114.587 168.542 114.993 168.139 114.996 167.64 L114.997 167.625 L114.99 158.458 "
     "L114.99 158.444 C114.99 157.945 114.586 157.542 114.088 157.542 Z"},
    {&GamepadGeometry::dpad_right,
     "M138.547 160.25 C138.285 158.664 136.914 157.5 135.306 157.5 L128.9 157.5 "
     "C128.403 157.5 128 157.903 128 158.4 L128 167.6 C128 168.097 128.403 168.5 128.9 168.5 "
     "L135.306 168.5 C136.914 168.5 138.285 167.336 138.547 165.75 "
     "C138.847 163.929 138.847 162.071 138.547 160.25 Z"},
};

constexpr D2D1_ELLIPSE Circle(float x, float y, float radius) { return {{x, y}, radius, radius}; }

constexpr D2D1_ELLIPSE kDPadBase = Circle(121.492F, 163, 18);
constexpr D2D1_ROUNDED_RECT kCaptureButton = {{145, 136, 155, 141}, 2.5F, 2.5F};

constexpr PathPoint kLeftStick = {94, 127};
constexpr PathPoint kRightStick = {181.492F, 163};
constexpr float kStickWellRadius = 15;
constexpr float kStickCapRadius = 10;
constexpr float kStickTravel = kStickWellRadius - kStickCapRadius;

constexpr Colour kOutlineColour = {0.3F, 0.3F, 0.3F, 1};
constexpr Colour kBodyColour = {0.15F, 0.15F, 0.15F, 0.85F};
constexpr Colour kIdleColour = {0.25F, 0.25F, 0.25F, 1};
constexpr Colour kPressedColour = {0, 0.8F, 0.2F, 1};
constexpr Colour kPressedDPadColour = {0, 0.6F, 1, 1};
constexpr Colour kStickWellColour = {0.2F, 0.2F, 0.2F, 1};
constexpr Colour kIdleStickCapColour = {0.9F, 0.9F, 0.9F, 1};

constexpr Colour TriggerColour(float pull) { return {1, 0.5F, 0, pull}; }

constexpr struct {
  std::uint32_t bit;
  D2D1_ELLIPSE shape;
  Colour pressed_colour;
} kRoundButtons[] = {
    {GamepadButton::South, Circle(209.492F, 142, 8), kPressedColour},
    {GamepadButton::East, Circle(224.553F, 127, 8), {0.9F, 0.1F, 0.1F, 1}},
    {GamepadButton::West, Circle(194.492F, 127, 8), {0, 0.4F, 0.9F, 1}},
    {GamepadButton::North, Circle(209.553F, 112, 8), {0.9F, 0.8F, 0, 1}},
    {GamepadButton::Home, Circle(150, 106, 8), kPressedColour},
    {GamepadButton::Start, Circle(165.5F, 126.5F, 4.5F), kPressedColour},
    {GamepadButton::Back, Circle(133.5F, 126.5F, 4.5F), kPressedColour},
};

// A stick's y grows upwards, the picture's downwards.
PathPoint CapOffset(float x, float y) { return {kStickTravel * x, -kStickTravel * y}; }

float VisiblePull(float trigger) {
  constexpr float kThreshold = 0.01F;
  return trigger > kThreshold ? trigger : 0;
}

void DrawOutlined(Canvas& canvas, const auto& shape, const Colour& fill, float outline_width = 1) {
  canvas.Fill(shape, fill);
  canvas.Stroke(shape, kOutlineColour, outline_width);
}

void DrawTrigger(Canvas& canvas, const ComPtr<ID2D1PathGeometry>& shape, float pull) {
  if (pull > 0) canvas.Fill(shape, TriggerColour(pull));
  canvas.Stroke(shape, kOutlineColour, 1.5F);
}

void DrawStick(Canvas& canvas, PathPoint well, PathPoint offset, const Colour& cap_colour) {
  const PathPoint cap = well + offset;
  DrawOutlined(canvas, Circle(well.x, well.y, kStickWellRadius), kStickWellColour);
  DrawOutlined(canvas, Circle(cap.x, cap.y, kStickCapRadius), cap_colour);
}

}  // namespace

std::optional<GamepadGeometry> BuildGamepadGeometry(ID2D1Factory& factory) {
  GamepadGeometry geometry;
  for (const auto& [shape, data] : kPaths) {
    if (const auto outline = ParseSvgPath(data))
      geometry.*shape = CreateGeometry(factory, *outline);
    if (!(geometry.*shape)) return std::nullopt;
  }
  return geometry;
}

GamepadPose::GamepadPose(const GamepadState& state)
    : buttons(state.buttons & ~(GamepadButton::LT | GamepadButton::RT)),
      left_stick(CapOffset(state.left_x, state.left_y)),
      right_stick(CapOffset(state.right_x, state.right_y)),
      left_trigger(VisiblePull(state.left_trigger)),
      right_trigger(VisiblePull(state.right_trigger)) {}

void DrawGamepad(Canvas& canvas, const GamepadGeometry& geometry, const GamepadPose& pose) {
  const auto colour = [&](std::uint32_t bit, Colour pressed = kPressedColour,
                          Colour idle = kIdleColour) {
    return pose.buttons & bit ? pressed : idle;
  };

  DrawTrigger(canvas, geometry.left_trigger, pose.left_trigger);
  DrawTrigger(canvas, geometry.right_trigger, pose.right_trigger);
  DrawOutlined(canvas, geometry.left_bumper, colour(GamepadButton::LB));
  DrawOutlined(canvas, geometry.right_bumper, colour(GamepadButton::RB));
  DrawOutlined(canvas, geometry.body, kBodyColour, 2);

  canvas.Fill(kDPadBase, kIdleColour);
  canvas.Fill(geometry.dpad_up, colour(GamepadButton::DPadUp, kPressedDPadColour));
  canvas.Fill(geometry.dpad_down, colour(GamepadButton::DPadDown, kPressedDPadColour));
  canvas.Fill(geometry.dpad_left, colour(GamepadButton::DPadLeft, kPressedDPadColour));
  canvas.Fill(geometry.dpad_right, colour(GamepadButton::DPadRight, kPressedDPadColour));

  for (const auto& button : kRoundButtons) {
    DrawOutlined(canvas, button.shape, colour(button.bit, button.pressed_colour));
  }
  DrawOutlined(canvas, kCaptureButton, colour(GamepadButton::Capture));

  DrawStick(canvas, kLeftStick, pose.left_stick,
            colour(GamepadButton::L3, kPressedColour, kIdleStickCapColour));
  DrawStick(canvas, kRightStick, pose.right_stick,
            colour(GamepadButton::R3, kPressedColour, kIdleStickCapColour));
}

}  // namespace cvn
