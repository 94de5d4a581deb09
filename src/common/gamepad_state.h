#pragma once

#include <cstdint>

namespace cvn {

// The bits of GamepadState::buttons. The low sixteen are laid out like XInput's button word.
struct GamepadButton {
  enum : std::uint32_t {
    DPadUp = 0x1,
    DPadDown = 0x2,
    DPadLeft = 0x4,
    DPadRight = 0x8,
    Start = 0x10,
    Back = 0x20,
    L3 = 0x40,
    R3 = 0x80,
    LB = 0x100,
    RB = 0x200,
    South = 0x1000,
    East = 0x2000,
    West = 0x4000,
    North = 0x8000,
    LT = 0x10000,  // LT and RT are the analogue triggers seen as buttons.
    RT = 0x20000,
    Home = 0x40000,
    Capture = 0x80000,
  };
};

enum class DeviceType : std::int32_t {
  Unknown,
  Xbox,
  DualShock4,
  DualSense,
  SwitchPro,
  JoyConL,
  JoyConR,
  JoyConPair,
};

// The name by which logs, toasts and the JSON texts call a type. Both Sony pads are "PS".
const char* DeviceTypeName(DeviceType type);

// One reading of a gamepad.
struct GamepadState {
  std::int32_t source_id = 0;  // The gamepad library's handle, or the XInput slot.
  DeviceType device_type = DeviceType::Unknown;
  std::uint32_t buttons = 0;
  // About -1 to 1; y grows upwards.
  float left_x = 0;
  float left_y = 0;
  float right_x = 0;
  float right_y = 0;
  // 0 to 1.
  float left_trigger = 0;
  float right_trigger = 0;
  // Degrees per second; 0 on XInput pads.
  float gyro_x = 0;
  float gyro_y = 0;
  float gyro_z = 0;
};

}  // namespace cvn
