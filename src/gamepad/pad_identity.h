#pragma once

#include <optional>

#include "gamepad/hid_device.h"

namespace cvn::pad {

enum ControllerFamily { kSwitch, kDualShock4, kDualSense };

enum SplitType { kSplitUnknown, kSplitLeft, kSplitRight, kSplitFull };

// What a controller's HID ids say of it.
struct PadIdentity {
  ControllerFamily family;
  const char* name;
  SplitType split_type;
  bool is_usb;  // A first guess, which talking to the controller may overturn.
};

// Nothing for a device that is not supported.
std::optional<PadIdentity> Identify(const HidDeviceInfo& device);

}  // namespace cvn::pad
