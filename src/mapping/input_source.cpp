/*
 * Follows one input and decides which of its activators gets each edge. Process handles the edge,
 * then the passing of time, and cleans up whenever the input is up. A press fills the cache with
 * one activator of each kind; a chord that fires shuts the others out, and a regular press waits
 * while a long one may still come. Events return through OnActivatorEvent, which hands the action
 * to the executor. Replayed regular presses and chords end through a delayed task.
 */
#include "mapping/input_source.h"

#include <utility>

#include "common/log.h"
#include "mapping/scene_match.h"

namespace cvn {
namespace {

constexpr char kTag[] = "Input";
constexpr std::uint64_t kFallbackHoldMs = 60;

// A source need not have an activator of every kind.
void Press(const ActivatorEntry* entry, std::uint64_t now_ms) {
  if (entry) entry->activator->OnPress(now_ms);
}
void Release(const ActivatorEntry* entry) {
  if (entry) entry->activator->OnRelease();
}
void Update(const ActivatorEntry* entry, std::uint64_t now_ms) {
  if (entry) entry->activator->Update(now_ms);
}
bool IsEngaged(const ActivatorEntry* entry) { return entry && entry->activator->IsActive(); }

}  // namespace

ActivatorEntry*& InputSource::ActivatorCache::operator[](ActivatorType type) {
  switch (type) {
    case ActivatorType::LongPress:
      return long_press;
    case ActivatorType::StartPress:
      return start;
    case ActivatorType::ReleasePress:
      return release;
    case ActivatorType::ChordedPress:
      return chorded;
    case ActivatorType::RegularPress:
      break;
  }
  return regular;
}

InputSource::InputSource(std::string name, const std::vector<ActivatorConfig>& activators,
                         const SourceContext& context)
    : name_(std::move(name)), context_(context) {
  for (const ActivatorConfig& config : activators) {
    // Captures the index, since the entry does not exist yet and the vector may still move its
    // entries. It also captures this, so the source must stay at one address.
    const auto callback = [this, index = entries_.size()](ActivatorEvent event) {
      OnActivatorEvent(index, event);
    };
    entries_.push_back({config, context.factory.Create(config, callback)});
  }
}

void InputSource::Process(const GamepadState& state, std::uint64_t now_ms) {
  const bool active = IsActive(state);
  if (radial_menu_) {
    ProcessRadialTrigger(state, active, now_ms);
  } else {
    ProcessNormal(active, now_ms);
  }
  if (!active) {
    ReleaseStranded();
    // Cleared last, because ReleaseActive must still see it in order to skip a suppressed release.
    suppressed_ = false;
  }
}

void InputSource::Interrupt() {
  // Treated as a real release: unless suppressed, a release press fires and a deferred regular
  // press is replayed.
  if (std::exchange(was_active_, false)) ReleaseActive();
  ReleaseStranded();
  if (radial_menu_) radial_menu_->Close();
}

void InputSource::Reset() {
  for (ActivatorEntry& entry : entries_) {
    entry.activator->Reset();
    entry.replaying = false;
  }
  was_active_ = false;
  pressed_ = false;
  chord_engaged_ = false;
  ClearSuppression();
  if (radial_menu_) radial_menu_->Close();
}

void InputSource::ClearSuppression() {
  suppressed_ = false;
  regular_deferred_ = false;
  // Calls through an empty cache do nothing until the next press fills it. An activator that is
  // still engaged is ended by ReleaseStranded once the input is up.
  cache_ = {};
}

// Plays a press after the fact, from its length and start time. A chord is tried first and shuts
// out the rest; otherwise the length picks the long or the regular press, and the start and
// release presses fire as well. Returns whether the chord fired.
bool InputSource::FallbackTrigger(std::uint64_t held_ms, std::uint64_t press_time_ms,
                                  std::uint64_t now_ms) {
  suppressed_ = false;
  pressed_ = false;
  RefreshActivatorCache();
  if (TryChord(now_ms)) {
    ScheduleFallbackRelease(*cache_.chorded, "Fallback release: ChordedPress");
    return true;
  }

  if (cache_.long_press && cache_.long_press->activator->IsLongPress(held_ms)) {
    // The press is backdated: with a threshold of 500, pressed at 1000 and now 1700, Update sees
    // 700 elapsed and engages, and the release ends it at once.
    Press(cache_.long_press, press_time_ms);
    Update(cache_.long_press, now_ms);
    Release(cache_.long_press);
  } else {
    FallbackRegularPress();
  }
  // One fires on the press and the other on the release, so giving both edges to both makes each
  // fire once.
  for (const ActivatorEntry* entry : {cache_.start, cache_.release}) {
    Press(entry, now_ms);
    Release(entry);
  }
  return false;
}

void InputSource::ResetUnchordedActivators() {
  for (const ActivatorEntry& entry : entries_) {
    if (entry.config.type != ActivatorType::ChordedPress) entry.activator->Reset();
  }
}

void InputSource::TakeOver(std::size_t index, std::uint64_t now_ms) {
  ActivatorEntry& entry = entries_[index];
  entry.activator->TakeOver(now_ms);
  // Keeps an input that is still held from counting as a new press at the next Process.
  was_active_ = true;
  // A latch does not end with this press, so pressed_ is not set and ReleaseActive has nothing to
  // do.
  if (entry.config.toggle) return;
  pressed_ = true;
  // ReleaseActive works through the cache, which no BeginPress has filled for this press.
  cache_[entry.config.type] = &entry;
  chord_engaged_ = cache_.chorded != nullptr;
}

void InputSource::ProcessNormal(bool active, std::uint64_t now_ms) {
  if (!is_modifier_ && active != was_active_) {
    was_active_ = active;
    if (active) {
      Log(kDebug, kTag, "  → 普通输入处理: %s OnPress", name_.c_str());
      BeginPress(now_ms);
    } else {
      Log(kDebug, kTag, "  → 普通输入处理: %s OnRelease", name_.c_str());
      ReleaseActive();
    }
  }
  UpdateHeld(now_ms);
}

void InputSource::BeginPress(std::uint64_t now_ms) {
  pressed_ = true;
  regular_deferred_ = false;
  chord_engaged_ = false;
  if (!suppressed_) {
    RefreshActivatorCache();
    if (!TryChord(now_ms)) {
      Press(cache_.start, now_ms);
      Press(cache_.release, now_ms);
      Press(cache_.long_press, now_ms);
      // With both kinds mapped, only the threshold or the release tells which one is meant.
      regular_deferred_ = cache_.long_press && cache_.regular;
      if (!regular_deferred_) Press(cache_.regular, now_ms);
    }
  }

  if (const ActivatorEntry* chord = FiredChord()) {
    Log(kDebug, kTag, "  → ChordedPress 触发成功: %s", name_.c_str());
    for (const std::string& modifier : chord->config.modifiers) {
      Log(kDebug, kTag, "  → 通知修饰键 %s 被消费", modifier.c_str());
      context_.modifier_query.MarkConsumed(modifier);
    }
  }
}

void InputSource::ReleaseActive() {
  if (!std::exchange(pressed_, false) || suppressed_) return;
  if (std::exchange(chord_engaged_, false)) {
    Release(cache_.chorded);
    return;
  }

  // With a threshold of 500, a press of 700 has engaged the long press, which is released without
  // the regular one firing; a press of 200 has not, so the regular one is replayed.
  const bool was_long = IsEngaged(cache_.long_press);
  Release(cache_.release);
  Release(cache_.start);
  if (!std::exchange(regular_deferred_, false)) {
    Release(cache_.long_press);
    Release(cache_.regular);
  } else if (was_long) {
    Release(cache_.long_press);
  } else {
    // Reset rather than Abandon, so a short press also releases a latch left by an earlier long
    // press.
    if (cache_.long_press) cache_.long_press->activator->Reset();
    FallbackRegularPress();
  }
}

void InputSource::UpdateHeld(std::uint64_t now_ms) {
  if (suppressed_) return;
  if (chord_engaged_) {
    Update(cache_.chorded, now_ms);
    // The chord ends itself when a modifier is let go, and this picks that up.
    chord_engaged_ = IsEngaged(cache_.chorded);
    return;
  }
  Update(cache_.long_press, now_ms);
  if (!regular_deferred_) Update(cache_.regular, now_ms);
}

// A press can lose its release: the input may become a modifier while it is held, or a holder may
// end its hold on another layer's source than the one that it suppressed. However that came about,
// an input that is not held holds nothing but latches and replayed presses.
void InputSource::ReleaseStranded() {
  pressed_ = false;
  regular_deferred_ = false;
  for (const ActivatorEntry& entry : entries_) {
    if (!entry.replaying) entry.activator->Abandon();
  }
}

// An entry whose scene is active wins over one that names no scenes.
ActivatorEntry* InputSource::FindActivator(ActivatorType type) {
  // While there is no scene table, a scene filter counts as met.
  const SceneTable* scenes = context_.scene_table;
  ActivatorEntry* unfiltered = nullptr;
  for (ActivatorEntry& entry : entries_) {
    if (entry.config.type != type) continue;
    if (entry.config.scene_filter.empty()) {
      if (!unfiltered) unfiltered = &entry;
    } else if (!scenes || FindActiveScene(*scenes, entry.config.scene_filter)) {
      return &entry;
    }
  }
  return unfiltered;
}

void InputSource::RefreshActivatorCache() {
  // Chosen at the start of a press, so a scene change meanwhile does not send the release to a
  // different activator than the press.
  cache_ = {.regular = FindActivator(ActivatorType::RegularPress),
            .long_press = FindActivator(ActivatorType::LongPress),
            .start = FindActivator(ActivatorType::StartPress),
            .release = FindActivator(ActivatorType::ReleasePress),
            .chorded = FindActivator(ActivatorType::ChordedPress)};
}

bool InputSource::TryChord(std::uint64_t now_ms) {
  Press(cache_.chorded, now_ms);
  if (!IsEngaged(cache_.chorded)) return false;
  chord_engaged_ = true;
  return true;
}

const ActivatorEntry* InputSource::FiredChord() const {
  for (const ActivatorEntry& entry : entries_) {
    if (!IsEngaged(&entry)) continue;
    return entry.config.type == ActivatorType::ChordedPress ? &entry : nullptr;
  }
  return nullptr;
}

void InputSource::FallbackRegularPress() {
  if (!cache_.regular) return;
  // A replayed press has no moment of its own, so its turbo period counts from the engine's start.
  Press(cache_.regular, 0);
  ScheduleFallbackRelease(*cache_.regular, "Fallback release: RegularPress");
}

void InputSource::ScheduleFallbackRelease(ActivatorEntry& entry, const char* description) {
  // Keeps ReleaseStranded off the entry while the input is up, until the task releases it. The
  // task refers to the entry, which must stay in place until then.
  entry.replaying = true;
  const auto release = [&entry] {
    entry.replaying = false;
    entry.activator->OnRelease();
  };
  context_.delay_tasks.AddTask(kFallbackHoldMs, DelayTaskType::kFallbackRelease, release, "%s",
                               description);
}

void InputSource::OnActivatorEvent(std::size_t index, ActivatorEvent event) const {
  const Action& action = entries_[index].config.action;
  Log(kDebug, "Callback", "%s, activator[%zu], action.type=%d, vkCode=%d, isMouse=%d",
      name_.c_str(), index, static_cast<int>(action.type), action.vk, action.is_mouse);

  ActionExecutor& executor = context_.executor;
  const bool pressed = event != ActivatorEvent::kRelease;
  // Moves happen on a press or a pulse and have nothing to undo at the release. They are tested
  // before the pulse, which would otherwise take them.
  if (action.type == ActionType::MouseMove) {
    if (pressed) executor.MouseMoveTo(action);
  } else if (action.type == ActionType::MouseMoveClick) {
    if (pressed) executor.MouseMoveClick(action);
  } else if (event == ActivatorEvent::kPulse) {
    executor.ExecutePulse(action);
  } else if (action.type == ActionType::CycleNext || action.type == ActionType::CyclePrev) {
    executor.ExecuteCycle(action, pressed);
  } else if (pressed) {
    executor.ExecutePress(action);
  } else {
    executor.ExecuteRelease(action);
  }
}

}  // namespace cvn
