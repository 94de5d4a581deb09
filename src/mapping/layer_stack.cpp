/*
 * Decides which layer's source answers for each input, and switches sub-layers as their keys or
 * scenes change. An update first checks cheaply whether anything changed and only then follows the
 * layers. A switch interrupts the presses it affects before it rebuilds the source map, the
 * coordinator and the tick's lists, in that order. Pointers into layers_ are kept in ranking_, so
 * that vector must not grow or shrink after Build.
 */
#include "mapping/layer_stack.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "common/log.h"
#include "common/toast.h"
#include "mapping/scene_match.h"

namespace cvn {
namespace {

constexpr char kTag[] = "MappingEngine";
constexpr std::chrono::milliseconds kToastDuration{2000};

}  // namespace

LayerStack::LayerStack(std::string label, ModifierCoordinator& coordinator)
    : label_(std::move(label)), coordinator_(coordinator) {}

// Expects to be called once, as it adds to ranking_ and layer_keys_ without clearing them. The
// base layer must be there, since Reset takes layers_.front().
void LayerStack::Build(std::vector<SubLayerRuntime> layers,
                       const std::set<std::string>& modifiers) {
  layers_ = std::move(layers);
  for (const SubLayerRuntime& layer : layers_) {
    ranking_.push_back(&layer);
    // Names of inactive layers are entered too, with a null source, so the coordinator is given
    // the full set of names at registration.
    for (const auto& [name, source] : layer.source_map) sources_.try_emplace(name);
    if (layer.trigger_key && !IsLayerKey(layer.trigger_key->name())) {
      layer_keys_.push_back({layer.trigger_key});
    }
  }
  // The sort has to be stable for ties: with priorities 0, 5, 5 the ranking is the second layer,
  // the third, then the base layer.
  std::ranges::stable_sort(ranking_, std::greater(), &SubLayerRuntime::priority);
  RebuildEffectiveSources();
  coordinator_.Register(modifiers, sources_);
  // Comes after the registration because it refreshes each source's modifier role.
  PlanTick();
}

void LayerStack::UpdateSubLayerTriggers(const GamepadState& state, const SceneTable* scenes) {
  if (!TriggersChanged(state, scenes)) return;
  for (SubLayerRuntime& layer : layers_) {
    // A layer that has a key follows it alone, even if it also lists scenes. A layer with neither
    // is not switched here.
    if (layer.trigger_key) {
      FollowKey(layer, state);
    } else if (scenes && !layer.trigger_scenes.empty()) {
      FollowScenes(layer, *scenes);
    }
  }
}

void LayerStack::Reset() {
  for (SubLayerRuntime& layer : layers_) {
    for (const auto& source : layer.sources) source->Reset();
    // The remembered key states are left as they are, so a layer whose key is held through the
    // reset stays off until that key is released and pressed again. A layer that follows scenes
    // can come back at the next update.
    layer.active = &layer == &layers_.front();
  }
  coordinator_.Reset();
  ForgetScenes();
  Rebuild();
}

bool LayerStack::TriggersChanged(const GamepadState& state, const SceneTable* scenes) {
  bool changed = false;
  if (scenes) {
    const std::uint64_t version = scenes->version();
    // An empty scene_version_ differs from any number, so the first look after ForgetScenes
    // reports a change even at version 0.
    changed = std::exchange(scene_version_, version) != version;
  }
  // The loop goes on after a change is found, or a skipped key's stale state would raise a false
  // change on a later tick.
  for (LayerKey& key : layer_keys_) {
    const bool pressed = key.source->IsActive(state);
    if (std::exchange(key.was_pressed, pressed) != pressed) changed = true;
  }
  return changed;
}

void LayerStack::FollowKey(SubLayerRuntime& layer, const GamepadState& state) {
  InputSource& key = *layer.trigger_key;
  const bool pressed = key.IsActive(state);
  // Each layer remembers the key for itself, besides LayerKey, so that all the layers sharing a
  // key see its edge.
  if (std::exchange(layer.trigger_was_pressed, pressed) == pressed) return;
  if (pressed) {
    Log(kDebug, kTag, "子层 \"%s\" 触发键 %s 按下 → 激活", layer.name.c_str(), key.name().c_str());
    ActivateSubLayer(layer);
    key.Suppress();
  } else {
    Log(kDebug, kTag, "子层 \"%s\" 触发键 %s 释放 → 失活", layer.name.c_str(), key.name().c_str());
    // A reset may have switched the layer off while its key was held.
    if (layer.active) DeactivateSubLayer(layer);
    key.ClearSuppression();
  }
}

// Compares states rather than edges, so moving from one trigger scene to another leaves the layer
// on without interrupting its presses.
void LayerStack::FollowScenes(SubLayerRuntime& layer, const SceneTable& scenes) {
  const std::string* scene = FindActiveScene(scenes, layer.trigger_scenes);
  if (scene && !layer.active) {
    Log(kDebug, kTag, "子层 \"%s\" 场景 %s 激活 → 激活子层", layer.name.c_str(), scene->c_str());
    ActivateSubLayer(layer);
  } else if (!scene && layer.active) {
    Log(kDebug, kTag, "子层 \"%s\" 场景全部失活 → 失活子层", layer.name.c_str());
    DeactivateSubLayer(layer);
  }
}

// The old sources must be interrupted before Rebuild, while sources_ still points to them. This
// also hits inputs where a layer of higher priority stays in effect: if held, they count as a new
// press when next processed.
void LayerStack::ActivateSubLayer(SubLayerRuntime& layer) {
  for (const auto& [name, source] : layer.source_map) {
    InputSource* current = FindSourceIn(sources_, name);
    if (!current) continue;
    if (current->was_active()) {
      Log(kDebug, kTag, "子层 \"%s\" 激活: 释放 %s 的当前映射", layer.name.c_str(), name.c_str());
    }
    current->Interrupt();
  }
  layer.active = true;
  Rebuild();
  Log(kInfo, kTag, "子层 \"%s\" 已激活 (priority=%d)", layer.name.c_str(), layer.priority);
  ShowToast(label_ + " > " + layer.name, kToastDuration);
}

// Interrupts the layer's own sources, so that none keeps holding an output once ticks no longer
// reach it.
void LayerStack::DeactivateSubLayer(SubLayerRuntime& layer) {
  for (const auto& [name, source] : layer.source_map) {
    if (source->was_active()) {
      Log(kDebug, kTag, "子层 \"%s\" 失活: 释放 %s 的子层映射", layer.name.c_str(), name.c_str());
    }
    source->Interrupt();
  }
  layer.active = false;
  Rebuild();
  Log(kInfo, kTag, "子层 \"%s\" 已失活", layer.name.c_str());
  ShowToast(label_ + " > " + layer.name + " [OFF]", kToastDuration);
}

void LayerStack::Rebuild() {
  RebuildEffectiveSources();
  coordinator_.Rebuild(sources_);
  PlanTick();
}

void LayerStack::RebuildEffectiveSources() {
  for (auto& [name, source] : sources_) source = nullptr;
  effective_count_ = 0;
  for (const SubLayerRuntime* layer : ranking_) {
    if (!layer->active) continue;
    for (const auto& [name, source] : layer->source_map) {
      // The first layer to claim a name wins, as the ranking starts with the highest priority. If
      // a layer of priority 5 maps A and a base of priority 0 maps A and B, A comes from the
      // layer, B from the base, and the count is 2.
      InputSource*& effective = sources_[name];
      if (effective) continue;
      effective = source;
      ++effective_count_;
    }
  }
  Log(kDebug, kTag, "RebuildEffectiveSources: %zu 个有效源, %zu 个源名称", effective_count_,
      sources_.size());
}

void LayerStack::PlanTick() {
  processed_.clear();
  radial_menus_.clear();
  for (const auto& [name, source] : sources_) {
    if (!source || !source->enabled() || IsLayerKey(name)) continue;
    source->RefreshModifierRole();
    processed_.push_back(source);
    if (source->radial_menu()) radial_menus_.push_back(source->radial_menu());
  }
}

// Goes by name, not by pointer, so another layer's source for the same input counts as a layer key
// too.
bool LayerStack::IsLayerKey(const std::string& name) const {
  return std::ranges::any_of(layer_keys_,
                             [&](const LayerKey& key) { return key.source->name() == name; });
}

}  // namespace cvn
