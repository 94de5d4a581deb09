/*
 * Maps each device type to its fixed display name.
 */
#include "common/gamepad_state.h"

namespace cvn {

const char* DeviceTypeName(DeviceType type) {
  switch (type) {
    case DeviceType::Xbox:
      return "Xbox";
    case DeviceType::DualShock4:
    case DeviceType::DualSense:
      return "PS";
    case DeviceType::SwitchPro:
      return "SwitchPro";
    case DeviceType::JoyConL:
      return "JoyConL";
    case DeviceType::JoyConR:
      return "JoyConR";
    case DeviceType::JoyConPair:
      return "JoyConPair";
    // There is no default label, so the compiler can warn about a new type without a case. Numbers
    // outside the enum also end at "Unknown".
    case DeviceType::Unknown:
      break;
  }
  return "Unknown";
}

}  // namespace cvn
