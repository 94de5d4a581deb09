#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/mapping_config.h"

namespace cvn {

// What an activator asks of its action. A pulse is a press that releases itself.
enum class ActivatorEvent { kPress, kRelease, kPulse };
using ActivatorCallback = std::function<void(ActivatorEvent)>;

enum class ActivatorState {
  kIdle,
  kWaiting,  // A long press waits for its threshold, or a release press for the release.
  kActive,   // The action is held.
  kPulsed,   // A start press has fired and waits for the release.
};

// Recognises one press pattern in the edges of one input. It knows nothing of actions.
//
//   input     ___/^^^^^^^^^^^^^^^^^^^\___
//   regular   ___/^^^^^^^^^^^^^^^^^^^\___   chorded: the same, while its modifiers are held
//   turbo     ___/^^\__/^^\__/^^\__/^\___   for regular and long presses
//   long      _______________/^^^^^^^\___
//   start     ___|_______________________
//   release   _______________________|___
//
// A toggle turns each press or pulse into a flip of its latch, and the action follows the latch.
class IActivator {
 public:
  IActivator(const ActivatorConfig& config, ActivatorCallback callback);
  virtual ~IActivator() = default;

  virtual void OnPress(std::uint64_t now_ms) = 0;
  virtual void OnRelease() { Abandon(); }
  virtual void Update(std::uint64_t /*now_ms*/) {}
  // Whether a press of this length would have been a long one.
  virtual bool IsLongPress(std::uint64_t /*held_ms*/) const { return false; }

  // Ends the current press without firing anything new. A latch stays on.
  void Abandon();
  // The same, and a latch is released too.
  void Reset();

  // The two sides of handing a held output to another action set. Neither sends an event.
  void ClearState();
  void TakeOver(std::uint64_t now_ms);

  bool IsActive() const { return state_ == ActivatorState::kActive; }
  // Latched for a toggle, and otherwise active.
  bool IsOn() const { return toggle_ ? toggle_on_ : IsActive(); }

 protected:
  ActivatorState state() const { return state_; }
  void set_state(ActivatorState state) { state_ = state; }

  // Becomes active and presses the action.
  void Engage(std::uint64_t now_ms);
  void UpdateTurbo(std::uint64_t now_ms);
  void Emit(ActivatorEvent event);

 private:
  const bool toggle_;
  const bool turbo_;
  const std::uint64_t turbo_interval_;
  const ActivatorCallback callback_;

  ActivatorState state_ = ActivatorState::kIdle;
  bool toggle_on_ = false;
  bool phase_on_ = false;  // Active, and not in the released half of a turbo period.
  std::uint64_t phase_time_ = 0;
};

// Makes the activators of one action set.
struct ActivatorFactory {
  std::unique_ptr<IActivator> Create(const ActivatorConfig& config,
                                     ActivatorCallback callback) const;

  std::int32_t default_long_press_ms = kDefaultLongPressThresholdMs;
  // Whether the input of this name is held. Chords ask it about their modifiers.
  std::function<bool(const std::string&)> is_held;
};

}  // namespace cvn
