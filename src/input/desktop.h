#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "common/target_window.h"
#include "input/input_backend.h"

namespace cvn {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// All that the mapping asks of the system, apart from the time.
class IDesktop {
 public:
  virtual ~IDesktop() = default;

  virtual std::unique_ptr<IInputBackend> CreateSendInputBackend() = 0;
  // Null when the system has no injection service to offer.
  virtual std::unique_ptr<IInputBackend> CreateInjectionBackend() = 0;

  virtual std::uint16_t ScanCodeOf(std::uint16_t vk) const = 0;
  // False also when the system will not say.
  virtual bool IsCursorVisible() const = 0;

  virtual bool WindowExists(WindowHandle window) const = 0;
  virtual std::optional<Size> ClientSizeOf(WindowHandle window) const = 0;
  virtual std::optional<Point> ToScreen(WindowHandle window, Point client_point) const = 0;
};

}  // namespace cvn
