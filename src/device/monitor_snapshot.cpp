#include "device/monitor_snapshot.h"

#include <iterator>
#include <nlohmann/json.hpp>

namespace cvn {
namespace {

// How far a stick must be pushed to count.
constexpr float kStickThreshold = 0.5F;

template <std::uint32_t kMask>
std::int32_t Button(const GamepadState& state) {
  return (state.buttons & kMask) ? 1 : 0;
}

template <float GamepadState::*kAxis>
std::int32_t Axis(const GamepadState& state) {
  if (state.*kAxis > kStickThreshold) return 1;
  return state.*kAxis < -kStickThreshold ? -1 : 0;
}

struct Field {
  const char* name;
  std::int32_t (*read)(const GamepadState&);
};

constexpr Field kFields[] = {
    {"dpad_up", Button<GamepadButton::DPadUp>},
    {"dpad_down", Button<GamepadButton::DPadDown>},
    {"dpad_left", Button<GamepadButton::DPadLeft>},
    {"dpad_right", Button<GamepadButton::DPadRight>},
    {"start", Button<GamepadButton::Start>},
    {"back", Button<GamepadButton::Back>},
    {"l3", Button<GamepadButton::L3>},
    {"r3", Button<GamepadButton::R3>},
    {"lb", Button<GamepadButton::LB>},
    {"rb", Button<GamepadButton::RB>},
    {"south", Button<GamepadButton::South>},
    {"east", Button<GamepadButton::East>},
    {"west", Button<GamepadButton::West>},
    {"north", Button<GamepadButton::North>},
    {"lt", Button<GamepadButton::LT>},
    {"rt", Button<GamepadButton::RT>},
    {"home", Button<GamepadButton::Home>},
    {"capture", Button<GamepadButton::Capture>},
    {"left_stick_x", Axis<&GamepadState::left_x>},
    {"left_stick_y", Axis<&GamepadState::left_y>},
    {"right_stick_x", Axis<&GamepadState::right_x>},
    {"right_stick_y", Axis<&GamepadState::right_y>},
};
static_assert(std::size(kFields) == kMonitorFieldCount);

}  // namespace

MonitorSnapshot MakeMonitorSnapshot(const GamepadState& state) {
  MonitorSnapshot snapshot = {};
  for (std::size_t i = 0; i < kMonitorFieldCount; ++i) snapshot[i] = kFields[i].read(state);
  return snapshot;
}

std::string DiffMonitorSnapshot(const MonitorSnapshot& before, const MonitorSnapshot& after) {
  if (before == after) return {};
  nlohmann::json changes;
  for (std::size_t i = 0; i < kMonitorFieldCount; ++i) {
    if (before[i] != after[i]) changes[kFields[i].name] = after[i];
  }
  return changes.dump();
}

}  // namespace cvn
