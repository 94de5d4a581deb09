#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cvn {

inline constexpr std::int32_t kDefaultClickDelayMs = 30;
inline constexpr std::int32_t kWheelNotch = 120;

// The numbers appear in log lines.
enum class ActionType : std::uint32_t {
  None,
  KeyHold,  // A key or mouse button that is down while its activator holds it.
  Macro,
  CycleNext,
  CyclePrev,
  MouseWheel,
  MouseMove,
  MouseMoveClick,
  RadialMenu,
};

enum class MacroStepType : std::uint32_t {
  KeyDown,
  KeyUp,
  MouseDown,
  MouseUp,
  Delay,
  Wheel,
  MouseMove,
  MouseMoveClick,
  CycleNext,
  CyclePrev,
};

// One step of an expanded macro. Its type says which fields count.
struct MacroStep {
  MacroStepType type = MacroStepType::KeyDown;
  std::uint16_t vk = 0;
  std::uint32_t mouse_flag = 0;  // The SendInput flag of the press or the release.
  std::int32_t delay_ms = 0;
  std::int32_t wheel_delta = 0;
  bool horizontal = false;
  std::string text;  // For log lines.
  std::string move_position;
  double x = 0;  // As in Action.
  double y = 0;
  std::int32_t click_delay = kDefaultClickDelayMs;
  std::string cycle_group;
};

// A parsed action text. Its type says which fields count.
struct Action {
  ActionType type = ActionType::None;
  std::string raw;   // The text as written, trimmed.
  std::string name;  // The key, mouse button or wheel direction, for display.
  std::uint16_t vk = 0;
  std::uint32_t mouse_down_flag = 0;  // SendInput flags.
  std::uint32_t mouse_up_flag = 0;
  bool is_mouse = false;
  std::int32_t wheel_delta = 0;
  bool horizontal = false;
  std::vector<MacroStep> steps;
  std::string cycle_group;
  // The point that `move_position` names, from 0 to 1 across the target's client area. It is filled
  // in when the engines are built.
  double x = 0;
  double y = 0;
  std::string move_position;
  std::int32_t click_delay = kDefaultClickDelayMs;
  std::string radial_menu;
};

}  // namespace cvn
