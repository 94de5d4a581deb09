#include "mapping/toggle_key.h"

#include <utility>

#include "common/log.h"

namespace cvn {
namespace {

constexpr char kTag[] = "ActionSetManager";

}  // namespace

ToggleKeyState::ToggleKeyState(std::uint32_t mask, std::string button_name, std::size_t target_set,
                               std::int32_t hold_time_ms)
    : mask_(mask),
      button_name_(std::move(button_name)),
      target_set_(target_set),
      hold_time_ms_(hold_time_ms) {}

bool ToggleKeyState::Update(const GamepadState& pad, std::uint64_t now_ms,
                            const MappingEngine* engine) {
  const bool down = (pad.buttons & mask_) != 0;
  if (state_ == State::kIdle && down) {
    state_ = State::kHoldWaiting;
    press_time_ = now_ms;
    if (InputSource* source = SourceIn(engine)) source->Suppress();
    Log(kDebug, kTag, "Toggle 键 0x%X 按下 → HoldWaiting", mask_);
  } else if (state_ == State::kHoldWaiting && !down) {
    state_ = State::kIdle;
    ReplayShortPress(SourceIn(engine), now_ms);
  } else if (state_ == State::kHoldWaiting &&
             std::cmp_greater_equal(now_ms - press_time_, hold_time_ms_)) {
    state_ = State::kToggled;
    if (InputSource* source = SourceIn(engine)) {
      source->ResetUnchordedActivators();
      source->ClearSuppression();
    }
    return true;
  } else if (state_ == State::kToggled && !down) {
    state_ = State::kIdle;
    Log(kDebug, kTag, "Toggle 键 0x%X 切换后释放 → Idle", mask_);
  }
  return false;
}

InputSource* ToggleKeyState::SourceIn(const MappingEngine* engine) const {
  return engine ? engine->FindSource(button_name_) : nullptr;
}

void ToggleKeyState::ReplayShortPress(InputSource* source, std::uint64_t now_ms) const {
  if (!source) {
    Log(kDebug, kTag, "Toggle 键 0x%X 短按释放，无对应 InputSource", mask_);
    return;
  }
  const std::uint64_t held_ms = now_ms - press_time_;
  source->FallbackTrigger(held_ms, press_time_, now_ms);
  Log(kDebug, kTag, "Toggle 键 0x%X 短按释放 → FallbackTrigger (按住 %llums)", mask_,
      static_cast<unsigned long long>(held_ms));
}

}  // namespace cvn
