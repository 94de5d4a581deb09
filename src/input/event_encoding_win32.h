#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "input/desktop.h"

// SendInput and the injection service describe an event with the same bits and units.
namespace cvn {

inline constexpr DWORD kRelativeMoveFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_MOVE_NOCOALESCE;
inline constexpr DWORD kAbsoluteMoveFlags = kRelativeMoveFlags | MOUSEEVENTF_ABSOLUTE;

// Keys go by scan code, since games that read raw input ignore the virtual key.
constexpr DWORD KeyDownFlags(bool extended) {
  return KEYEVENTF_SCANCODE | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
}

constexpr DWORD KeyUpFlags(bool extended) { return KeyDownFlags(extended) | KEYEVENTF_KEYUP; }

constexpr DWORD WheelFlags(bool horizontal) {
  return horizontal ? MOUSEEVENTF_HWHEEL : MOUSEEVENTF_WHEEL;
}

// From pixels to the units of an absolute move, which run from 0 to 65535 across the primary
// screen. Empty while that screen has no size.
std::optional<Point> ToAbsoluteUnits(std::int32_t x, std::int32_t y);

}  // namespace cvn
