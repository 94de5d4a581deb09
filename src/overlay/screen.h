#pragma once

#include <windows.h>

#include <optional>

#include "common/target_window.h"
#include "overlay/layout.h"

// Where things are on the screen. Nothing here sends a message: the thread of the window that is
// asked about may be waiting for the caller.
namespace cvn {

// The window over which an overlay appears: the anchor, or else the one in front. May be null.
HWND ReferenceWindow(WindowHandle anchor);

// Both are empty when there is no such window.
std::optional<PixelRect> WindowBounds(HWND window);
std::optional<PixelRect> ClientBounds(HWND window);

// The work area of the window's monitor, or failing that the primary screen.
PixelRect WorkArea(HWND window);

PixelSize PrimaryScreenSize();

}  // namespace cvn
