/*
 * Wraps one Win32 popup window in a C++ object and passes its messages to a handler. Create stores
 * the object's address in the window, and WindowProcedure reads it back to find the handler. The
 * handle is atomic because Post may read it on one thread while the owning thread clears it.
 */
#include "overlay/layered_window.h"

#include <utility>

#include "common/module_win32.h"
#include "common/no_throw.h"

namespace cvn {

LayeredWindow::LayeredWindow(const char* tag, MessageHandler handler)
    : tag_(tag), handler_(std::move(handler)) {}

LayeredWindow::~LayeredWindow() { Destroy(); }

bool LayeredWindow::RegisterWindowClass(const wchar_t* class_name) {
  WNDCLASSEXW description = {};
  description.cbSize = sizeof description;
  description.style = CS_HREDRAW | CS_VREDRAW;
  description.lpfnWndProc = WindowProcedure;
  description.hInstance = ModuleInstance();
  description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  description.lpszClassName = class_name;
  return RegisterClassExW(&description) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool LayeredWindow::Create(const wchar_t* class_name, const wchar_t* title, PixelSize size) {
  constexpr DWORD kExtendedStyle =
      WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_NOACTIVATE;
  const HWND window = CreateWindowExW(kExtendedStyle, class_name, title, WS_POPUP, 0, 0, size.width,
                                      size.height, nullptr, nullptr, ModuleInstance(), nullptr);
  if (!window) return false;
  // Messages sent during CreateWindowExW arrive before this pointer is set, so they get default
  // treatment and the handler does not see them.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  hwnd_ = window;
  return true;
}

void LayeredWindow::Destroy() {
  // Taking the handle out first makes a second call do nothing and stops Post from using a window
  // that is going away. The handler still receives the messages that DestroyWindow sends.
  if (const HWND window = hwnd_.exchange(nullptr)) DestroyWindow(window);
}

void LayeredWindow::Place(const PixelRect& bounds) const {
  SetWindowPos(hwnd_, HWND_TOPMOST, bounds.x, bounds.y, bounds.width, bounds.height,
               SWP_NOACTIVATE | SWP_NOREDRAW);
}

void LayeredWindow::Show() const { ShowWindow(hwnd_, SW_SHOWNOACTIVATE); }

void LayeredWindow::Hide() const { ShowWindow(hwnd_, SW_HIDE); }

void LayeredWindow::Post(UINT message) const {
  // Without a window, the message would go to the calling thread's own queue.
  if (const HWND window = hwnd_) PostMessageW(window, message, 0, 0);
}

LRESULT LayeredWindow::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Answered before the handler is asked, so a handler cannot make the window catch the mouse.
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  bool handled = false;
  if (auto* self = reinterpret_cast<LayeredWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    // Anyone can close a window, and its handle may then be given to another.
    if (message == WM_NCDESTROY) self->hwnd_ = nullptr;
    if (self->handler_) {
      NoThrow(self->tag_, "WindowProcedure", [&] { handled = self->handler_(message, wparam); });
    }
  }
  // When the handler throws, handled is still false and the message gets default treatment.
  return handled ? 0 : DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace cvn
