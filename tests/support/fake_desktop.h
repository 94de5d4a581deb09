#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/desktop.h"

namespace cvn::test {

// A desktop that writes down the input that reaches it. What waits in a batch has not reached it.
//
//   +W  -W  +LShift  +LButton   a key or button goes down or up; names as in a mapping file
//   moveby(3,-2)                the pointer moves by so much
//   moveto(640,360)             the pointer moves to this point of the screen
//   wheel(-120)  hwheel(120)    the wheel turns
//
// What comes through the injection service, which does not batch, has "injected:" in front.
class FakeDesktop final : public IDesktop {
 public:
  // The input so far, apart by blanks, which is then forgotten.
  std::string TakeInput();
  // The keys and mouse buttons that are down, apart by blanks, in the order they were pressed.
  std::string KeysDown() const;

  std::unique_ptr<IInputBackend> CreateSendInputBackend() override;
  std::unique_ptr<IInputBackend> CreateInjectionBackend() override;
  std::uint16_t ScanCodeOf(std::uint16_t vk) const override { return vk; }
  bool IsCursorVisible() const override { return cursor_visible; }
  bool WindowExists(WindowHandle window) const override { return window && window_exists; }
  std::optional<Size> ClientSizeOf(WindowHandle) const override { return client_size; }
  std::optional<Point> ToScreen(WindowHandle, Point client_point) const override;

  bool has_injection_service = false;
  bool cursor_visible = false;
  // Every handle but null names the same window. An empty value makes its query fail.
  bool window_exists = true;
  std::optional<Size> client_size = Size{800, 600};
  std::optional<Point> client_origin = Point{0, 0};

 private:
  class Backend;

  void Receive(const std::string& event, bool injected);

  std::string input_;
  std::vector<std::string> down_;
};

}  // namespace cvn::test
