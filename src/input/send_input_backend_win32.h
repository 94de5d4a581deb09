#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "input/input_backend.h"

namespace cvn {

// Sends through SendInput: each event by itself, or a whole batch in one call, so that no other
// input can come between its events. A batch that is never flushed is lost.
class SendInputBackend final : public IInputBackend {
 public:
  explicit SendInputBackend(decltype(&SendInput) send_input = SendInput)
      : send_input_(send_input) {}

  void KeyDown(std::uint16_t vk, std::uint16_t scan_code, bool extended) override;
  void KeyUp(std::uint16_t vk, std::uint16_t scan_code, bool extended) override;
  void MouseButtonDown(std::uint32_t flags) override;
  void MouseButtonUp(std::uint32_t flags) override;
  void MouseMove(std::int32_t dx, std::int32_t dy) override;
  void MouseMoveAbsolute(std::int32_t x, std::int32_t y) override;
  void MouseWheel(std::int32_t amount, bool horizontal) override;

  const char* GetName() const override { return "SendInput"; }

  void BeginBatch() override { batching_ = true; }
  void FlushBatch() override;

 private:
  void Send(INPUT event);

  decltype(&SendInput) send_input_;
  std::vector<INPUT> batch_;
  bool batching_ = false;
};

}  // namespace cvn
