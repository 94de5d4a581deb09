#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

namespace cvn::test {

// A visible window with a thread of its own, which takes the focus and reports the input it gets:
//
//   +W  -W  +LShift  +LButton   a key or button goes down or up; names as in a mapping file
//   move(120,45)                the pointer is at this point of the client area
//   wheel(-120)  hwheel(120)    the wheel turns
class GameWindow {
 public:
  // The client area, on the screen.
  static constexpr RECT kClientArea = {160, 90, 1120, 630};
  static constexpr COLORREF kBackground = RGB(74, 104, 96);

  // Called on the window's thread.
  using InputSink = std::function<void(const std::string& input)>;

  explicit GameWindow(InputSink sink = {}, const wchar_t* title = L"Game");
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  ~GameWindow();

  HWND handle() const { return window_; }
  void Focus() const;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  HWND Create(const wchar_t* title);

  InputSink sink_;
  HWND window_ = nullptr;
  std::thread thread_;
};

// The keys and mouse buttons that the system holds to be down, apart by blanks. Wine forgets the
// keys whenever the pointer moves, so only the window's own record proves that one was released.
std::string KeysDown();

}  // namespace cvn::test
