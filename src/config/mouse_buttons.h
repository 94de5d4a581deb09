#pragma once

#include <array>
#include <cstdint>

namespace cvn {

// SendInput's mouse-event flags.
inline constexpr std::uint32_t kMouseLeftDown = 0x0002;
inline constexpr std::uint32_t kMouseLeftUp = 0x0004;
inline constexpr std::uint32_t kMouseRightDown = 0x0008;
inline constexpr std::uint32_t kMouseRightUp = 0x0010;
inline constexpr std::uint32_t kMouseMiddleDown = 0x0020;
inline constexpr std::uint32_t kMouseMiddleUp = 0x0040;

struct MouseButton {
  const char* name;  // As a mapping file writes it.
  std::uint32_t down_flag;
  std::uint32_t up_flag;
};

inline constexpr std::array<MouseButton, 3> kMouseButtons = {{
    {"LButton", kMouseLeftDown, kMouseLeftUp},
    {"RButton", kMouseRightDown, kMouseRightUp},
    {"MButton", kMouseMiddleDown, kMouseMiddleUp},
}};

// The flag that undoes a press, or 0 if `down_flag` is not the press of one button.
constexpr std::uint32_t MouseUpFlagFor(std::uint32_t down_flag) {
  for (const MouseButton& button : kMouseButtons) {
    if (button.down_flag == down_flag) return button.up_flag;
  }
  return 0;
}

// The press that a release undoes, or 0 if `up_flag` is not the release of one button.
constexpr std::uint32_t MouseDownFlagFor(std::uint32_t up_flag) {
  for (const MouseButton& button : kMouseButtons) {
    if (button.up_flag == up_flag) return button.down_flag;
  }
  return 0;
}

}  // namespace cvn
