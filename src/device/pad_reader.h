#pragma once

#include <cstdint>
#include <vector>

#include "common/gamepad_state.h"

namespace cvn {

// A device manager's use of the gamepad library, whose controllers the whole process shares.
class PadReader {
 public:
  PadReader() = default;
  PadReader(const PadReader&) = delete;
  PadReader& operator=(const PadReader&) = delete;
  // Closes every controller, including those that another reader is using.
  ~PadReader();

  // Connects whatever is new, and returns the handles of all controllers.
  static std::vector<std::int32_t> ConnectDevices();

  // All zero but for `source_id` when the library does not know the handle.
  static GamepadState ReadState(std::int32_t handle);
};

// Turns PadButton bits into GamepadButton bits.
std::uint32_t ButtonsFromLibrary(std::uint32_t pad_buttons);

}  // namespace cvn
