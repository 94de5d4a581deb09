#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/gamepad_state.h"
#include "common/scene_table.h"
#include "config/mapping_config.h"
#include "input/action_executor.h"
#include "input/delay_task_manager.h"
#include "mapping/activator.h"
#include "mapping/radial_menu.h"
#include "mapping/stick.h"

namespace cvn {

// What a source asks about the modifiers of chords.
class IModifierQuery {
 public:
  virtual ~IModifierQuery() = default;

  virtual bool IsModifier(const std::string& name) const = 0;
  // The modifier took part in a chord, so its own mapping must not fire.
  virtual void MarkConsumed(const std::string& name) = 0;
};

// What the sources of one engine share.
struct SourceContext {
  ActionExecutor& executor;
  DelayTaskManager& delay_tasks;
  IModifierQuery& modifier_query;
  ActivatorFactory factory;
  const SceneTable* scene_table = nullptr;
};

struct ActivatorEntry {
  ActivatorConfig config;
  std::unique_ptr<IActivator> activator;
  bool replaying = false;  // It holds a replayed press, which a delayed task will release.
};

// One mapped input of the pad. It turns the input's edges into calls of its activators, and their
// events into calls of the executor.
//
// Holding the input may mean something else: it may be a chord's modifier, a radial menu's trigger,
// a sub-layer's key or an action set's toggle key. The holder then calls Suppress, and ends with
// ClearSuppression if the hold was used, or with FallbackTrigger if it was a plain press after all.
class InputSource {
 public:
  InputSource(std::string name, const std::vector<ActivatorConfig>& activators,
              const SourceContext& context);
  InputSource(const InputSource&) = delete;
  InputSource& operator=(const InputSource&) = delete;
  virtual ~InputSource() = default;

  virtual bool IsActive(const GamepadState& state) const = 0;
  // The stick of which this is a direction.
  virtual Stick stick() const { return Stick::kNone; }

  // One tick.
  void Process(const GamepadState& state, std::uint64_t now_ms);
  // Ends the current press as a change of layers must. If the input is still held when the source
  // is next processed, that counts as a new press.
  void Interrupt();
  // Releases everything, latches included, and forgets the current press.
  void Reset();

  void Suppress() { suppressed_ = true; }
  void ClearSuppression();
  // Replays the press that was suppressed. True when that fired a chord.
  bool FallbackTrigger(std::uint64_t held_ms, std::uint64_t press_time_ms, std::uint64_t now_ms);
  void ResetUnchordedActivators();

  // Has an activator continue a press, or a latch, that began in another action set.
  void TakeOver(std::size_t index, std::uint64_t now_ms);

  // To be called whenever the set of modifiers changes.
  void RefreshModifierRole() { is_modifier_ = context_.modifier_query.IsModifier(name_); }

  const std::string& name() const { return name_; }
  std::vector<ActivatorEntry>& entries() { return entries_; }
  bool enabled() const { return enabled_; }
  void Disable() { enabled_ = false; }
  // The input was held when last looked at.
  bool was_active() const { return was_active_; }
  void set_was_active(bool active) { was_active_ = active; }
  // The menu that holding the input opens, or null.
  RadialMenu* radial_menu() const { return radial_menu_; }
  void set_radial_menu(RadialMenu* menu) { radial_menu_ = menu; }

 private:
  // The entry of each kind that serves the current press, or null.
  struct ActivatorCache {
    ActivatorEntry*& operator[](ActivatorType type);

    ActivatorEntry* regular = nullptr;
    ActivatorEntry* long_press = nullptr;
    ActivatorEntry* start = nullptr;
    ActivatorEntry* release = nullptr;
    ActivatorEntry* chorded = nullptr;
  };

  void ProcessNormal(bool active, std::uint64_t now_ms);
  void BeginPress(std::uint64_t now_ms);
  void ReleaseActive();
  void UpdateHeld(std::uint64_t now_ms);
  void ReleaseStranded();

  void ProcessRadialTrigger(const GamepadState& state, bool active, std::uint64_t now_ms);
  void ReleaseRadialTrigger(std::uint64_t now_ms);
  void UpdateRadialMenu(const GamepadState& state, std::uint64_t now_ms);

  ActivatorEntry* FindActivator(ActivatorType type);
  void RefreshActivatorCache();
  // Presses the chorded activator, if there is one. True when its modifiers were held.
  bool TryChord(std::uint64_t now_ms);
  // The first active entry if it is a chord, and otherwise null.
  const ActivatorEntry* FiredChord() const;
  void FallbackRegularPress();
  void ScheduleFallbackRelease(ActivatorEntry& entry, const char* description);
  void OnActivatorEvent(std::size_t index, ActivatorEvent event) const;

  const std::string name_;
  const SourceContext& context_;
  std::vector<ActivatorEntry> entries_;
  RadialMenu* radial_menu_ = nullptr;
  bool enabled_ = true;
  bool is_modifier_ = false;  // Its edges belong to the modifier coordinator.

  ActivatorCache cache_;
  bool was_active_ = false;
  bool pressed_ = false;           // A press was taken and its release is still due.
  bool regular_deferred_ = false;  // The regular press waits to see whether this is a long one.
  bool chord_engaged_ = false;
  bool suppressed_ = false;
};

// Sources by name. A name that only inactive layers define has a null source.
using SourceMap = std::map<std::string, InputSource*>;

inline InputSource* FindSourceIn(const SourceMap& sources, const std::string& name) {
  const auto found = sources.find(name);
  return found == sources.end() ? nullptr : found->second;
}

}  // namespace cvn
