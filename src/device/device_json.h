#pragma once

#include <string>

#include "common/gamepad_state.h"
#include "device/device_manager.h"

// The texts by which the host learns of pads. Bytes of an id that are not UTF-8 become U+FFFD.
namespace cvn {

// {"stable_id":"xinput:0","type":"Xbox"}
std::string DeviceJson(const std::string& stable_id, DeviceType type);

// An array of those, oldest first.
std::string DeviceListJson(const DeviceManager& manager);

// One of those, or {} when no pad is active.
std::string ActiveDeviceJson(const DeviceManager& manager);

}  // namespace cvn
