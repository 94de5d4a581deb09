#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The names that a mapping file gives to keys and buttons. Case and surrounding blanks never count.
namespace cvn::KeyUtils {

// A virtual-key code, or 0. Warns unless the name is empty, "none", a mouse button or a wheel.
std::uint16_t ParseKeyName(std::string_view name);
// The inverse. A code without a name gives the likes of "VK(0x007C)".
std::string KeyNameFromVk(std::uint16_t vk);

// SendInput's flags, or 0 for any other name.
bool IsMouseButtonName(std::string_view name);
std::uint32_t MouseButtonDownFlag(std::string_view name);
std::uint32_t MouseButtonUpFlag(std::string_view name);

// One notch either way, or 0 for any other name.
bool IsWheelName(std::string_view name);
std::int32_t WheelDelta(std::string_view name);
bool IsHorizontalWheel(std::string_view name);

// A GamepadButton bit, or 0 with a warning.
std::uint32_t ParseGamepadButton(std::string_view name);
// The inverse. Any other mask gives the likes of "Unknown(0x0400)".
std::string GamepadButtonName(std::uint32_t mask);

}  // namespace cvn::KeyUtils
