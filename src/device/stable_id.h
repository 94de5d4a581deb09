#pragma once

#include <string>

namespace cvn {

// The id by which the host names the HID device at `path`: "hid:VID:PID:instance", or "hid:" and
// the whole path, with a warning, when the path lacks one of the three.
std::string BuildHidStableId(const std::string& path);

}  // namespace cvn
