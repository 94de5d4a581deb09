#pragma once

#include <cstdint>
#include <string>

#include "common/gamepad_state.h"
#include "gamepad/corvane_pad.h"

namespace cvn {

// One connected pad.
struct DeviceRecord {
  std::string stable_id;  // "hid:VID:PID:instance" or "xinput:slot".
  DeviceType type = DeviceType::Unknown;
  bool is_xinput = false;
  std::int32_t slot = -1;        // The XInput slot; -1 for a library pad.
  std::int32_t pad_handle = -1;  // The gamepad library's handle; -1 for an XInput pad.
};

// What is left to say of a pad that has gone.
struct RemovedDevice {
  std::string stable_id;
  DeviceType type = DeviceType::Unknown;
};

// Takes a result of PadGetControllerType.
constexpr DeviceType DeviceTypeFromLibrary(std::int32_t controller_type) {
  switch (controller_type) {
    case JoyConLeft:
      return DeviceType::JoyConL;
    case JoyConRight:
      return DeviceType::JoyConR;
    case ProController:
      return DeviceType::SwitchPro;
    case DualShock4:
      return DeviceType::DualShock4;
    case DualSense:
      return DeviceType::DualSense;
    default:
      return DeviceType::Unknown;
  }
}

}  // namespace cvn
