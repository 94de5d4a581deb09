#pragma once

#include <windows.h>

#include <cstdint>

namespace cvn {

// The first top-level window of a process that could be its game window: visible, titled, not a
// tool window and not empty. Null when it has none.
HWND FindWindowByPid(std::uint32_t pid);

}  // namespace cvn
