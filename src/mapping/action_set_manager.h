#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/gamepad_state.h"
#include "common/scene_table.h"
#include "common/target_window.h"
#include "config/mapping_config.h"
#include "input/clock.h"
#include "input/desktop.h"
#include "input/input_simulator.h"
#include "input/target_pointer.h"
#include "mapping/cursor_detector.h"
#include "mapping/mapping_engine.h"
#include "mapping/toggle_key.h"

namespace cvn {

// The whole mapping from pad states to input: one engine for each action set, and the choice among
// them. Once the pad is neutral, no toggle is latched and the delayed tasks have run, it holds no
// key. It has no lock, so calls must not overlap, and destroying it releases nothing.
class ActionSetManager {
 public:
  // The desktop and the clock must outlive the manager.
  explicit ActionSetManager(IDesktop& desktop) : ActionSetManager(desktop, steady_clock_) {}
  ActionSetManager(IDesktop& desktop, const IClock& clock);
  ActionSetManager(const ActionSetManager&) = delete;
  ActionSetManager& operator=(const ActionSetManager&) = delete;

  // Both may be null and may be set at any time. Only Update reads through them.
  void SetSceneTable(const SceneTable* table);
  void SetTargetWindowProvider(const ITargetWindowProvider* provider);

  // Replaces the sets. What the old ones hold stays down: cancel first.
  void Build(const MappingConfig& config);

  // One tick: either switches sets or runs the active one, and then sends the tick's events.
  void Update(const GamepadState& state);

  // Releases every key and mouse button at once and closes an open radial menu, without touching
  // its window. The active set, latches, activators and waiting tasks stay as they are.
  void CancelActiveInteractions();

  // Hides the radial menu's window if the menu that it shows was closed by a cancel, a rebuild or a
  // change of set or layer. Only for the thread that owns the window. It reads the engines, so it
  // must not overlap the other calls either.
  void HideClosedRadialMenu() const;

  InputSimulator& simulator() { return simulator_; }
  // Null while no set is active.
  const MappingEngine* active_engine() const { return active_ ? active_->engine.get() : nullptr; }
  // The number of action sets.
  std::size_t size() const { return sets_.size(); }

 private:
  struct ActionSet {
    const char* name() const { return engine->label().c_str(); }

    std::unique_ptr<MappingEngine> engine;
    TriggerCondition trigger = TriggerCondition::Default;
    std::vector<std::string> trigger_scenes;
    std::int32_t active_priority = 0;
    bool latch = false;  // Flipped by the toggle key.
  };

  void AddSet(const ActionSetConfig& config, const ById<MovePosition>& positions);
  void AddToggleKey(const ActionSetConfig& config, std::size_t index);

  void HandleToggleKeys(const GamepadState& state);
  bool IsCandidate(const ActionSet& set) const;
  ActionSet* ChooseSet();
  void SwitchTo(ActionSet* next, const GamepadState& state);

  static inline const SteadyClock steady_clock_;

  const IDesktop& desktop_;
  const IClock& clock_;
  InputSimulator simulator_;
  TargetPointer pointer_;
  const SceneTable* scene_table_ = nullptr;
  CursorDetector cursor_;

  std::vector<ActionSet> sets_;
  ActionSet* active_ = nullptr;  // Either may be null.
  ActionSet* default_ = nullptr;
  std::map<std::uint32_t, ToggleKeyState> toggle_keys_;  // By button mask.
};

}  // namespace cvn
