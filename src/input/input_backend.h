#pragma once

#include <cstdint>

namespace cvn {

// Turns synthetic keyboard and mouse events into calls of the system. It logs its own failures.
class IInputBackend {
 public:
  virtual ~IInputBackend() = default;

  virtual void KeyDown(std::uint16_t vk, std::uint16_t scan_code, bool extended) = 0;
  virtual void KeyUp(std::uint16_t vk, std::uint16_t scan_code, bool extended) = 0;
  // Both take SendInput's mouse-event flags.
  virtual void MouseButtonDown(std::uint32_t flags) = 0;
  virtual void MouseButtonUp(std::uint32_t flags) = 0;
  virtual void MouseMove(std::int32_t dx, std::int32_t dy) = 0;
  // In pixels of the primary screen.
  virtual void MouseMoveAbsolute(std::int32_t x, std::int32_t y) = 0;
  // One notch is 120.
  virtual void MouseWheel(std::int32_t amount, bool horizontal) = 0;

  virtual const char* GetName() const = 0;

  // After BeginBatch a backend may hold its events back. FlushBatch sends them and ends the batch.
  virtual void BeginBatch() = 0;
  virtual void FlushBatch() = 0;
};

}  // namespace cvn
