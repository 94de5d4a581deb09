#include <windows.h>

#include <xinput.h>

#include "device/xinput_slot.h"

namespace cvn {

std::optional<XInputReading> ReadXInputSlot(std::int32_t slot) {
  XINPUT_STATE state = {};
  if (XInputGetState(slot, &state) != ERROR_SUCCESS) return std::nullopt;
  const XINPUT_GAMEPAD& pad = state.Gamepad;
  return XInputReading{
      .buttons = pad.wButtons,
      .left_trigger = pad.bLeftTrigger,
      .right_trigger = pad.bRightTrigger,
      .left_x = pad.sThumbLX,
      .left_y = pad.sThumbLY,
      .right_x = pad.sThumbRX,
      .right_y = pad.sThumbRY,
  };
}

}  // namespace cvn
