#include "input/send_input_backend_win32.h"

#include "common/log.h"
#include "input/event_encoding_win32.h"

namespace cvn {
namespace {

constexpr char kTag[] = "SendInputBackend";

INPUT KeyEvent(DWORD flags, std::uint16_t vk, std::uint16_t scan_code) {
  INPUT event = {};
  event.type = INPUT_KEYBOARD;
  event.ki.dwFlags = flags;
  event.ki.wVk = vk;
  event.ki.wScan = scan_code;
  return event;
}

INPUT MouseEvent(DWORD flags, Point motion = {}, std::int32_t wheel_amount = 0) {
  INPUT event = {};
  event.type = INPUT_MOUSE;
  event.mi.dwFlags = flags;
  event.mi.dx = motion.x;
  event.mi.dy = motion.y;
  event.mi.mouseData = static_cast<DWORD>(wheel_amount);
  return event;
}

}  // namespace

void SendInputBackend::KeyDown(std::uint16_t vk, std::uint16_t scan_code, bool extended) {
  Log(kDebug, kTag, "KeyDown: vk=0x%04X, scan=0x%04X, ext=%d", vk, scan_code, extended);
  Send(KeyEvent(KeyDownFlags(extended), vk, scan_code));
}

void SendInputBackend::KeyUp(std::uint16_t vk, std::uint16_t scan_code, bool extended) {
  Log(kDebug, kTag, "KeyUp: vk=0x%04X, scan=0x%04X, ext=%d", vk, scan_code, extended);
  Send(KeyEvent(KeyUpFlags(extended), vk, scan_code));
}

void SendInputBackend::MouseButtonDown(std::uint32_t flags) {
  Log(kDebug, kTag, "MouseButtonDown: flags=0x%08lX", DWORD{flags});
  Send(MouseEvent(flags));
}

void SendInputBackend::MouseButtonUp(std::uint32_t flags) {
  Log(kDebug, kTag, "MouseButtonUp: flags=0x%08lX", DWORD{flags});
  Send(MouseEvent(flags));
}

void SendInputBackend::MouseMove(std::int32_t dx, std::int32_t dy) {
  Send(MouseEvent(kRelativeMoveFlags, {dx, dy}));
}

void SendInputBackend::MouseMoveAbsolute(std::int32_t x, std::int32_t y) {
  if (const auto target = ToAbsoluteUnits(x, y)) Send(MouseEvent(kAbsoluteMoveFlags, *target));
}

void SendInputBackend::MouseWheel(std::int32_t amount, bool horizontal) {
  Log(kDebug, kTag, "MouseWheel: amount=%d, horizontal=%d", amount, horizontal);
  Send(MouseEvent(WheelFlags(horizontal), {}, amount));
}

void SendInputBackend::FlushBatch() {
  batching_ = false;
  if (batch_.empty()) return;

  const auto queued = static_cast<UINT>(batch_.size());
  const UINT inserted = send_input_(queued, batch_.data(), sizeof(INPUT));
  if (inserted != queued) {
    Log(kWarn, kTag, "FlushBatch: SendInput 部分失败, 期望=%u, 实际=%u, error=%lu", queued,
        inserted, GetLastError());
  }
  batch_.clear();
}

void SendInputBackend::Send(INPUT event) {
  if (batching_) {
    batch_.push_back(event);
  } else if (send_input_(1, &event, sizeof event) == 0) {
    Log(kWarn, kTag, "SendInput 失败: type=%d, error=%lu", static_cast<int>(event.type),
        GetLastError());
  }
}

}  // namespace cvn
