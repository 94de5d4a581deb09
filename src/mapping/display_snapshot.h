#pragma once

#include <atomic>
#include <cstdint>

#include "common/gamepad_state.h"

namespace cvn {

// Hands the latest pad state from the mapping worker to the gamepad overlay's thread. Neither ever
// waits for longer than the other takes to copy one state.
class GamepadDisplaySnapshot {
 public:
  void Publish(const GamepadState& state) {
    Lock();
    state_ = state;
    version_.fetch_add(1, std::memory_order_relaxed);
    Unlock();
  }

  // Updates both arguments and returns true if anything was published after `version`.
  bool ReadIfNewer(std::uint64_t& version, GamepadState& state) {
    if (version_.load(std::memory_order_relaxed) == version) return false;
    Lock();
    state = state_;
    version = version_.load(std::memory_order_relaxed);
    Unlock();
    return true;
  }

 private:
  void Lock() {
    while (busy_.exchange(true, std::memory_order_acquire)) {
    }
  }
  void Unlock() { busy_.store(false, std::memory_order_release); }

  GamepadState state_;
  std::atomic<std::uint64_t> version_ = 0;
  std::atomic<bool> busy_ = false;  // Guards the state, and the version's changes.
};

inline GamepadDisplaySnapshot g_display_snapshot;

}  // namespace cvn
