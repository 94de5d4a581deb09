/*
 * Turns the edges of one input, and the ticks between them, into press, release and pulse events.
 * The subclasses decide when a press counts and call Engage or Emit, while the base class keeps
 * the toggle latch and the turbo phase. phase_on_ tells whether the current press still owes a
 * release, which keeps the two paired. Long presses and turbo move on only when Update is called.
 */
#include "mapping/activator.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace cvn {
namespace {

// A negative setting becomes a span that never ends.
std::uint64_t ToSpan(std::int32_t ms) { return static_cast<std::uint64_t>(std::int64_t{ms}); }

class RegularPressActivator final : public IActivator {
 public:
  using IActivator::IActivator;

  void OnPress(std::uint64_t now_ms) override {
    if (state() == ActivatorState::kIdle) Engage(now_ms);
  }
  void Update(std::uint64_t now_ms) override { UpdateTurbo(now_ms); }
};

// Waits from the press until the threshold and engages in Update. Let go earlier, it returns to
// idle without an event, since no press was sent.
class LongPressActivator final : public IActivator {
 public:
  // A threshold below 1 counts as unset and gives way to the default.
  LongPressActivator(const ActivatorConfig& config, ActivatorCallback callback,
                     std::int32_t default_threshold)
      : IActivator(config, std::move(callback)),
        threshold_(ToSpan(config.threshold >= 1 ? config.threshold : default_threshold)) {}

  void OnPress(std::uint64_t now_ms) override {
    if (state() != ActivatorState::kIdle) return;
    set_state(ActivatorState::kWaiting);
    press_time_ = now_ms;
  }
  void Update(std::uint64_t now_ms) override {
    if (state() != ActivatorState::kWaiting) {
      UpdateTurbo(now_ms);
    } else if (IsLongPress(now_ms - press_time_)) {
      Engage(now_ms);
    }
  }
  bool IsLongPress(std::uint64_t held_ms) const override { return held_ms >= threshold_; }

 private:
  const std::uint64_t threshold_;
  std::uint64_t press_time_ = 0;
};

// Stays pulsed until the release, so a repeated OnPress fires nothing.
class StartPressActivator final : public IActivator {
 public:
  using IActivator::IActivator;

  void OnPress(std::uint64_t /*now_ms*/) override {
    if (state() != ActivatorState::kIdle) return;
    set_state(ActivatorState::kPulsed);
    Emit(ActivatorEvent::kPulse);
  }
};

// Fires only through OnRelease; Abandon drops a waiting press in silence.
class ReleasePressActivator final : public IActivator {
 public:
  using IActivator::IActivator;

  void OnPress(std::uint64_t /*now_ms*/) override { set_state(ActivatorState::kWaiting); }
  void OnRelease() override {
    if (state() != ActivatorState::kWaiting) return;
    set_state(ActivatorState::kIdle);
    Emit(ActivatorEvent::kPulse);
  }
};

// Modifiers count at the moment of the press: one that goes down later does not engage the chord,
// but one that is let go ends it at the next Update.
class ChordedPressActivator final : public IActivator {
 public:
  ChordedPressActivator(const ActivatorConfig& config, ActivatorCallback callback,
                        std::function<bool(const std::string&)> is_held)
      : IActivator(config, std::move(callback)),
        modifiers_(config.modifiers),
        is_held_(std::move(is_held)) {}

  void OnPress(std::uint64_t now_ms) override {
    if (state() == ActivatorState::kIdle && AllConditionsHold()) Engage(now_ms);
  }
  void Update(std::uint64_t /*now_ms*/) override {
    if (IsActive() && !AllConditionsHold()) Abandon();
  }

 private:
  bool AllConditionsHold() const {
    // An empty list would satisfy all_of, so it is ruled out first.
    return !modifiers_.empty() && std::ranges::all_of(modifiers_, std::cref(is_held_));
  }

  const std::vector<std::string> modifiers_;
  const std::function<bool(const std::string&)> is_held_;
};

}  // namespace

IActivator::IActivator(const ActivatorConfig& config, ActivatorCallback callback)
    : toggle_(config.toggle),
      turbo_(config.turbo),
      turbo_interval_(ToSpan(config.turbo_interval)),
      callback_(std::move(callback)) {}

void IActivator::Abandon() {
  state_ = ActivatorState::kIdle;
  // In the released half of a turbo period the release has already been sent, so none follows
  // here. For a toggle, Emit swallows it and the latch stays.
  if (std::exchange(phase_on_, false)) Emit(ActivatorEvent::kRelease);
}

void IActivator::Reset() {
  Abandon();
  // Goes past Emit, which drops releases for a toggle.
  if (std::exchange(toggle_on_, false)) callback_(ActivatorEvent::kRelease);
}

void IActivator::ClearState() {
  state_ = ActivatorState::kIdle;
  toggle_on_ = false;
  phase_on_ = false;
}

void IActivator::TakeOver(std::uint64_t now_ms) {
  if (toggle_) {
    // Only the latch is set, so the next press that fires turns it off.
    toggle_on_ = true;
    return;
  }
  state_ = ActivatorState::kActive;
  phase_on_ = true;
  phase_time_ = now_ms;
}

void IActivator::Engage(std::uint64_t now_ms) {
  state_ = ActivatorState::kActive;
  phase_on_ = true;
  phase_time_ = now_ms;
  Emit(ActivatorEvent::kPress);
}

void IActivator::UpdateTurbo(std::uint64_t now_ms) {
  if (!turbo_ || !IsActive()) return;
  // With an interval of 100 and a press at 1000, the release comes at the first tick from 1050 and
  // the next press at the first from 1100. Engage restarts the period at that tick, so a late tick
  // is not caught up.
  const std::uint64_t elapsed = now_ms - phase_time_;
  if (phase_on_ && elapsed >= turbo_interval_ / 2) {
    phase_on_ = false;
    Emit(ActivatorEvent::kRelease);
  } else if (!phase_on_ && elapsed >= turbo_interval_) {
    Engage(now_ms);
  }
}

void IActivator::Emit(ActivatorEvent event) {
  if (!toggle_) {
    callback_(event);
  } else if (event != ActivatorEvent::kRelease) {
    // For a toggle a pulse is one half of a pair: the first presses and holds, the second
    // releases.
    toggle_on_ = !toggle_on_;
    callback_(toggle_on_ ? ActivatorEvent::kPress : ActivatorEvent::kRelease);
  }
}

std::unique_ptr<IActivator> ActivatorFactory::Create(const ActivatorConfig& config,
                                                     ActivatorCallback callback) const {
  switch (config.type) {
    case ActivatorType::LongPress:
      return std::make_unique<LongPressActivator>(config, std::move(callback),
                                                  default_long_press_ms);
    case ActivatorType::StartPress:
      return std::make_unique<StartPressActivator>(config, std::move(callback));
    case ActivatorType::ReleasePress:
      return std::make_unique<ReleasePressActivator>(config, std::move(callback));
    case ActivatorType::ChordedPress:
      return std::make_unique<ChordedPressActivator>(config, std::move(callback), is_held);
    case ActivatorType::RegularPress:
      break;
  }
  return std::make_unique<RegularPressActivator>(config, std::move(callback));
}

}  // namespace cvn
