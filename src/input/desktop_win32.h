#pragma once

#include "input/desktop.h"

namespace cvn {

class Win32Desktop final : public IDesktop {
 public:
  std::unique_ptr<IInputBackend> CreateSendInputBackend() override;
  std::unique_ptr<IInputBackend> CreateInjectionBackend() override;

  std::uint16_t ScanCodeOf(std::uint16_t vk) const override;
  bool IsCursorVisible() const override;

  bool WindowExists(WindowHandle window) const override;
  std::optional<Size> ClientSizeOf(WindowHandle window) const override;
  std::optional<Point> ToScreen(WindowHandle window, Point client_point) const override;
};

}  // namespace cvn
