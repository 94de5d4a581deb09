#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/gamepad_state.h"

namespace cvn {

inline constexpr std::size_t kMonitorFieldCount = 22;

// A reading as the monitor reports it: each button 0 or 1, then each stick axis -1, 0 or 1.
using MonitorSnapshot = std::array<std::int32_t, kMonitorFieldCount>;

MonitorSnapshot MakeMonitorSnapshot(const GamepadState& state);

// The fields that differ, with their new values, as a JSON object in the order of their names. The
// empty text when none does.
std::string DiffMonitorSnapshot(const MonitorSnapshot& before, const MonitorSnapshot& after);

}  // namespace cvn
