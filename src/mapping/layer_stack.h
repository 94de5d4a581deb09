#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/gamepad_state.h"
#include "common/scene_table.h"
#include "mapping/input_source.h"
#include "mapping/modifier_coordinator.h"
#include "mapping/sub_layer.h"

namespace cvn {

// The layers of one action set, and for each input the source in effect: that of the active layer
// with the highest priority. What a tick must visit is worked out when a layer changes.
class LayerStack {
 public:
  // The label goes before a layer's name in toasts.
  LayerStack(std::string label, ModifierCoordinator& coordinator);

  // The base layer comes first, and among equal priorities the earlier layer wins.
  void Build(std::vector<SubLayerRuntime> layers, const std::set<std::string>& modifiers);

  // Switches the sub-layers after their keys and scenes. Without a table no scene switches one.
  void UpdateSubLayerTriggers(const GamepadState& state, const SceneTable* scenes);
  // Resets every source and modifier, and switches every sub-layer off without a toast.
  void Reset();
  // Has the next update look at the scenes even if the table reports no change.
  void ForgetScenes() { scene_version_.reset(); }

  const std::vector<SubLayerRuntime>& layers() const { return layers_; }
  const SourceMap& sources() const { return sources_; }
  std::size_t effective_count() const { return effective_count_; }
  // The effective sources that a tick processes, in name order: not those that are disabled, nor
  // the keys of sub-layers, which map nothing themselves.
  const std::vector<InputSource*>& processed_sources() const { return processed_; }
  // The menus whose triggers are among those, in the same order.
  const std::vector<RadialMenu*>& radial_menus() const { return radial_menus_; }

 private:
  struct LayerKey {
    const InputSource* source = nullptr;
    bool was_pressed = false;
  };

  bool TriggersChanged(const GamepadState& state, const SceneTable* scenes);
  void FollowKey(SubLayerRuntime& layer, const GamepadState& state);
  void FollowScenes(SubLayerRuntime& layer, const SceneTable& scenes);
  void ActivateSubLayer(SubLayerRuntime& layer);
  void DeactivateSubLayer(SubLayerRuntime& layer);
  void Rebuild();
  void RebuildEffectiveSources();
  void PlanTick();
  bool IsLayerKey(const std::string& name) const;

  const std::string label_;
  ModifierCoordinator& coordinator_;

  std::vector<SubLayerRuntime> layers_;
  std::vector<const SubLayerRuntime*> ranking_;  // All layers, the winner first.
  std::vector<LayerKey> layer_keys_;             // Each key once, however many layers share it.
  std::optional<std::uint64_t> scene_version_;   // As of the last update.

  SourceMap sources_;
  std::size_t effective_count_ = 0;
  std::vector<InputSource*> processed_;
  std::vector<RadialMenu*> radial_menus_;
};

}  // namespace cvn
