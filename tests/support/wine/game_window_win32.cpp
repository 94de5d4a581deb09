#include "support/wine/game_window_win32.h"

#include <windowsx.h>

#include <cctype>
#include <future>
#include <map>
#include <utility>

#include "common/module_win32.h"

namespace cvn::test {
namespace {

constexpr wchar_t kClassName[] = L"CorvaneTestGame";
constexpr UINT kTakeFocus = WM_APP;

// Empty for a key that no mapping can name.
std::string KeyName(UINT key) {
  static const std::map<UINT, const char*> kNames = {
      {VK_SPACE, "Space"},     {VK_RETURN, "Enter"},    {VK_ESCAPE, "Escape"},
      {VK_TAB, "Tab"},         {VK_BACK, "Backspace"},  {VK_LSHIFT, "LShift"},
      {VK_RSHIFT, "RShift"},   {VK_LCONTROL, "LCtrl"},  {VK_RCONTROL, "RCtrl"},
      {VK_LMENU, "LAlt"},      {VK_RMENU, "RAlt"},      {VK_UP, "Up"},
      {VK_DOWN, "Down"},       {VK_LEFT, "Left"},       {VK_RIGHT, "Right"},
      {VK_INSERT, "Insert"},   {VK_DELETE, "Delete"},   {VK_HOME, "Home"},
      {VK_END, "End"},         {VK_PRIOR, "PageUp"},    {VK_NEXT, "PageDown"},
      {VK_LBUTTON, "LButton"}, {VK_RBUTTON, "RButton"}, {VK_MBUTTON, "MButton"}};
  if (std::isdigit(key) || std::isupper(key)) return {static_cast<char>(key)};
  if (key >= VK_F1 && key <= VK_F12) return 'F' + std::to_string(key - VK_F1 + 1);
  const auto found = kNames.find(key);
  return found == kNames.end() ? "" : found->second;
}

// Wine's own look-up ignores the extended flag, which tells apart the keys that share a scan code.
UINT KeyOf(UINT scan_code, bool extended) {
  const UINT key = MapVirtualKeyW(scan_code, MAPVK_VSC_TO_VK_EX);
  if (key == VK_LCONTROL && extended) return VK_RCONTROL;
  if (key == VK_LMENU && extended) return VK_RMENU;
  const bool has_twin_on_number_pad = key >= VK_PRIOR && key <= VK_DELETE;
  return has_twin_on_number_pad && !extended ? 0 : key;
}

// Goes by the scan code, as games do.
std::string PressedKeyName(LPARAM lparam) {
  const UINT scan_code = LOBYTE(HIWORD(lparam));
  const std::string name = KeyName(KeyOf(scan_code, HIWORD(lparam) & KF_EXTENDED));
  return name.empty() ? "scan" + std::to_string(scan_code) : name;
}

// Empty for a message that is not input.
std::string DescribeInput(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return '+' + PressedKeyName(lparam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return '-' + PressedKeyName(lparam);
    case WM_LBUTTONDOWN:
      return "+LButton";
    case WM_LBUTTONUP:
      return "-LButton";
    case WM_RBUTTONDOWN:
      return "+RButton";
    case WM_RBUTTONUP:
      return "-RButton";
    case WM_MBUTTONDOWN:
      return "+MButton";
    case WM_MBUTTONUP:
      return "-MButton";
    case WM_MOUSEMOVE:
      return "move(" + std::to_string(GET_X_LPARAM(lparam)) + "," +
             std::to_string(GET_Y_LPARAM(lparam)) + ")";
    case WM_MOUSEWHEEL:
      return "wheel(" + std::to_string(GET_WHEEL_DELTA_WPARAM(wparam)) + ")";
    case WM_MOUSEHWHEEL:
      return "hwheel(" + std::to_string(GET_WHEEL_DELTA_WPARAM(wparam)) + ")";
    default:
      return "";
  }
}

}  // namespace

GameWindow::GameWindow(InputSink sink, const wchar_t* title) : sink_(std::move(sink)) {
  std::promise<HWND> created;
  std::future<HWND> window = created.get_future();
  thread_ = std::thread([this, title, created = std::move(created)]() mutable {
    created.set_value(Create(title));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  });
  window_ = window.get();
  Focus();
}

GameWindow::~GameWindow() {
  PostMessageW(window_, WM_CLOSE, 0, 0);
  thread_.join();
}

void GameWindow::Focus() const { SendMessageW(window_, kTakeFocus, 0, 0); }

HWND GameWindow::Create(const wchar_t* title) {
  [[maybe_unused]] static const ATOM window_class = [] {
    WNDCLASSW description = {};
    description.lpfnWndProc = WindowProcedure;
    description.hInstance = ModuleInstance();
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.hbrBackground = CreateSolidBrush(kBackground);
    description.lpszClassName = kClassName;
    return RegisterClassW(&description);
  }();

  RECT frame = kClientArea;
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  const HWND window = CreateWindowW(kClassName, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame.left,
                                    frame.top, frame.right - frame.left, frame.bottom - frame.top,
                                    nullptr, nullptr, ModuleInstance(), nullptr);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  UpdateWindow(window);
  return window;
}

LRESULT GameWindow::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (const std::string input = DescribeInput(message, wparam, lparam); !input.empty()) {
    const auto* self = reinterpret_cast<GameWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->sink_) self->sink_(input);
    return 0;  // The default handling would open the window's menu on Alt.
  }
  if (message == kTakeFocus) return SetForegroundWindow(window);
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wparam, lparam);
}

std::string KeysDown() {
  std::string names;
  for (int key = 1; key <= 0xFF; ++key) {
    const std::string name = KeyName(key);
    if (!name.empty() && GetAsyncKeyState(key) < 0) names += (names.empty() ? "" : " ") + name;
  }
  return names;
}

}  // namespace cvn::test
