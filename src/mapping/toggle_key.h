#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/gamepad_state.h"
#include "mapping/mapping_engine.h"

namespace cvn {

// The button that switches an action set on or off when held, and is itself when pressed briefly.
//
//          pressed                 held for hold_time
//   kIdle ---------> kHoldWaiting --------------------> kToggled
//
// Both return to kIdle on the release, which from kHoldWaiting replays the button's own press.
class ToggleKeyState {
 public:
  ToggleKeyState(std::uint32_t mask, std::string button_name, std::size_t target_set,
                 std::int32_t hold_time_ms);

  // One tick, before that of `engine`, which is null while no set is active. True in the tick in
  // which the hold time is reached.
  bool Update(const GamepadState& pad, std::uint64_t now_ms, const MappingEngine* engine);

  std::size_t target_set() const { return target_set_; }

 private:
  enum class State { kIdle, kHoldWaiting, kToggled };

  InputSource* SourceIn(const MappingEngine* engine) const;
  void ReplayShortPress(InputSource* source, std::uint64_t now_ms) const;

  std::uint32_t mask_;
  std::string button_name_;
  std::size_t target_set_;
  std::int32_t hold_time_ms_;

  State state_ = State::kIdle;
  std::uint64_t press_time_ = 0;
};

}  // namespace cvn
