#include "input/desktop_win32.h"

#include <windows.h>

#include "input/injection_backend_win32.h"
#include "input/send_input_backend_win32.h"

namespace cvn {

std::unique_ptr<IInputBackend> Win32Desktop::CreateSendInputBackend() {
  return std::make_unique<SendInputBackend>();
}

std::unique_ptr<IInputBackend> Win32Desktop::CreateInjectionBackend() {
  return WinRTInjectionBackend::Create();
}

std::uint16_t Win32Desktop::ScanCodeOf(std::uint16_t vk) const {
  return static_cast<std::uint16_t>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
}

bool Win32Desktop::IsCursorVisible() const {
  CURSORINFO cursor = {};
  cursor.cbSize = sizeof cursor;
  return GetCursorInfo(&cursor) && (cursor.flags & CURSOR_SHOWING);
}

bool Win32Desktop::WindowExists(WindowHandle window) const {
  return IsWindow(static_cast<HWND>(window));
}

std::optional<Size> Win32Desktop::ClientSizeOf(WindowHandle window) const {
  RECT client;
  if (!GetClientRect(static_cast<HWND>(window), &client)) return std::nullopt;
  return Size{client.right - client.left, client.bottom - client.top};
}

std::optional<Point> Win32Desktop::ToScreen(WindowHandle window, Point client_point) const {
  POINT point = {client_point.x, client_point.y};
  if (!ClientToScreen(static_cast<HWND>(window), &point)) return std::nullopt;
  return Point{point.x, point.y};
}

}  // namespace cvn
