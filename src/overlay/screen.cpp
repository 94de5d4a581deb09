/*
 * Answers questions about window and monitor positions through Win32 calls, and turns each RECT of
 * edges into an origin and a size.
 */
#include "overlay/screen.h"

namespace cvn {
namespace {

PixelRect ToPixelRect(const RECT& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

HWND ReferenceWindow(WindowHandle anchor) {
  return anchor ? static_cast<HWND>(anchor) : GetForegroundWindow();
}

std::optional<PixelRect> WindowBounds(HWND window) {
  RECT bounds;
  if (!window || !GetWindowRect(window, &bounds)) return std::nullopt;
  return ToPixelRect(bounds);
}

std::optional<PixelRect> ClientBounds(HWND window) {
  RECT client;
  if (!window || !GetClientRect(window, &client)) return std::nullopt;
  // GetClientRect gives a rectangle that starts at (0, 0), so both corners, passed as two points,
  // are moved to screen coordinates.
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  return ToPixelRect(client);
}

PixelRect WorkArea(HWND window) {
  MONITORINFO monitor = {};
  // GetMonitorInfoW fails unless the size is filled in first.
  monitor.cbSize = sizeof monitor;
  // A window that is on no monitor counts as being on the primary one.
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
    return ToPixelRect(monitor.rcWork);
  }
  const PixelSize screen = PrimaryScreenSize();
  return {0, 0, screen.width, screen.height};
}

PixelSize PrimaryScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace cvn
