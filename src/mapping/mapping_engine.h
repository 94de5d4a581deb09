#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/gamepad_state.h"
#include "common/scene_table.h"
#include "config/mapping_config.h"
#include "input/action_executor.h"
#include "input/clock.h"
#include "input/cycle_group.h"
#include "input/delay_task_manager.h"
#include "input/input_simulator.h"
#include "input/target_pointer.h"
#include "mapping/input_source.h"
#include "mapping/layer_stack.h"
#include "mapping/modifier_coordinator.h"
#include "mapping/stick_motion.h"

namespace cvn {

// Turns pad states into the actions of one action set. Destroying it releases nothing.
class MappingEngine {
 public:
  // It copies what it needs of the set. The other three must outlive it.
  MappingEngine(const ActionSetConfig& set, InputSimulator& simulator, const TargetPointer& pointer,
                const IClock& clock);
  MappingEngine(const MappingEngine&) = delete;
  MappingEngine& operator=(const MappingEngine&) = delete;

  void SetSceneTable(const SceneTable* table);
  // Visits the actions of all sources, cycle groups and radial menus.
  void ForEachAction(const std::function<void(Action&)>& visit);

  // One tick. Its events are left in the simulator's batch.
  void Update(const GamepadState& state);

  // Returns to neutral: activators release their actions, and waiting tasks are dropped.
  void ResetState();
  // The same, after releasing at once all that the simulator holds.
  void ReleaseAllActiveKeys();
  // Takes note of the inputs that are held already, so that they do not count as new presses.
  void SyncPhysicalState(const GamepadState& state);

  const std::string& label() const { return label_; }
  // Milliseconds since the engine was made.
  std::uint64_t NowMs() const { return clock_.NowMs() - start_time_; }
  const std::vector<SubLayerRuntime>& layers() const { return layers_.layers(); }
  const SourceMap& sources() const { return layers_.sources(); }
  InputSource* FindSource(const std::string& name) const { return FindSourceIn(sources(), name); }
  // False for a source that is disabled or that is a sub-layer's key.
  bool Processes(const InputSource& source) const;
  // The first menu that is waiting or active, or null.
  RadialMenu* GetOpenRadialMenu() const;
  bool ShowsRadialMenu() const;

 private:
  void BuildRuntime(const ActionSetBindings& bindings);
  void BuildCycleGroups(const ActionSetBindings& bindings);
  void BuildSubLayers(const ActionSetBindings& bindings, std::vector<SubLayerRuntime>& layers);
  bool IsHeld(const std::string& name) const;
  Stick StickOfOpenMenu() const;
  void ProcessSources(const GamepadState& state, std::uint64_t now_ms);

  const std::string label_;
  InputSimulator& simulator_;
  const IClock& clock_;
  const std::uint64_t start_time_;

  DelayTaskManager delay_tasks_;
  CycleGroups cycle_groups_;
  ActionExecutor executor_;
  ModifierCoordinator coordinator_;
  SourceContext context_;
  LayerStack layers_;
  StickComputer sticks_;
};

}  // namespace cvn
