/*
 * Runs one action set: it builds the layers, cycle groups and sticks from the configuration, then
 * turns each pad state into one tick of work. A tick switches layers, then handles modifiers,
 * sources, sticks and finally delayed tasks, so later steps work with the layers that are now in
 * effect. The sources reach the shared parts through context_. ResetState puts the running state
 * back, while SyncPhysicalState accepts inputs that are already held so that they do not count as
 * fresh presses.
 */
#include "mapping/mapping_engine.h"

#include <algorithm>
#include <set>
#include <utility>

#include "common/log.h"
#include "config/action_parser.h"
#include "mapping/display_snapshot.h"

namespace cvn {
namespace {

constexpr char kTag[] = "MappingEngine";

}  // namespace

// The sources keep a reference to context_, and the factory's callback captures this, so a built
// engine must stay at its address.
MappingEngine::MappingEngine(const ActionSetConfig& set, InputSimulator& simulator,
                             const TargetPointer& pointer, const IClock& clock)
    : label_(set.name),
      simulator_(simulator),
      clock_(clock),
      start_time_(clock.NowMs()),
      delay_tasks_(clock),
      executor_(simulator, pointer, delay_tasks_, cycle_groups_),
      context_{.executor = executor_,
               .delay_tasks = delay_tasks_,
               .modifier_query = coordinator_,
               .factory = {set.bindings.long_press_threshold,
                           [this](const std::string& name) { return IsHeld(name); }}},
      layers_(set.name, coordinator_) {
  BuildRuntime(set.bindings);
}

void MappingEngine::SetSceneTable(const SceneTable* table) {
  context_.scene_table = table;
  // The new table may happen to report the same version number as the old one, and its scenes
  // would then go unnoticed.
  layers_.ForgetScenes();
}

// Hands out references, so visit can change the actions in place. Inactive layers are included,
// but radial menus are taken from the base layer alone.
void MappingEngine::ForEachAction(const std::function<void(Action&)>& visit) {
  for (const SubLayerRuntime& layer : layers()) {
    for (const auto& source : layer.sources) {
      for (ActivatorEntry& entry : source->entries()) visit(entry.config.action);
    }
  }
  for (auto& [id, group] : cycle_groups_) std::ranges::for_each(group.items, visit);
  for (const auto& menu : layers().front().radial_menus) {
    for (RadialMenuItem& item : menu->items()) visit(item.action);
  }
}

void MappingEngine::Update(const GamepadState& state) {
  g_display_snapshot.Publish(state);
  // One reading of the clock serves both modifiers and sources, so times within a tick agree.
  const std::uint64_t now_ms = NowMs();
  executor_.BeginTick();
  layers_.UpdateSubLayerTriggers(state, context_.scene_table);
  coordinator_.ProcessModifiers(state, now_ms);
  ProcessSources(state, now_ms);
  // Asks for the open menu afresh, because processing the sources may just have opened or closed
  // one.
  sticks_.Apply(state, StickOfOpenMenu(), simulator_);
  delay_tasks_.Tick();
}

// The layers go first: their sources release what they hold, replayed presses included, so the
// release tasks that Clear then drops are no longer needed.
void MappingEngine::ResetState() {
  layers_.Reset();
  delay_tasks_.Clear();
  for (auto& [id, group] : cycle_groups_) group.Rewind();
  executor_.ResetRuntimeState();
  Log(kDebug, kTag, "ResetState: 所有状态已重置");
}

void MappingEngine::ReleaseAllActiveKeys() {
  simulator_.ReleaseAll();
  ResetState();
  Log(kInfo, kTag, "ReleaseAllActiveKeys: 所有按键已释放，状态已重置");
}

void MappingEngine::SyncPhysicalState(const GamepadState& state) {
  for (const auto& [name, source] : sources()) {
    if (!source || source->was_active() || !source->IsActive(state)) continue;
    // With this set, the next look finds the input held both before and now, hence no edge. It has
    // to come up before it can be pressed anew.
    source->set_was_active(true);
    if (coordinator_.IsModifier(name)) {
      // A held modifier is also marked as used, or letting go of it could pass for a plain press
      // and replay its own mapping.
      coordinator_.ConsumeHeld(name);
      Log(kDebug, kTag, "SyncPhysicalState: 修饰键 \"%s\" 物理按住，直接设为 kConsumed",
          name.c_str());
    } else {
      Log(kDebug, kTag, "SyncPhysicalState: 源 \"%s\" 物理按住，同步 was_active_=true",
          name.c_str());
    }
  }
}

// Compares addresses, so a source overridden by a higher layer is not processed even though its
// name is.
bool MappingEngine::Processes(const InputSource& source) const {
  return std::ranges::count(layers_.processed_sources(), &source) != 0;
}

RadialMenu* MappingEngine::GetOpenRadialMenu() const {
  const auto& menus = layers_.radial_menus();
  // If several menus are open, the first in the name order of their triggers is taken.
  const auto open = std::ranges::find_if(menus, &RadialMenu::IsOpen);
  return open == menus.end() ? nullptr : *open;
}

bool MappingEngine::ShowsRadialMenu() const {
  return std::ranges::any_of(layers_.radial_menus(), [](const RadialMenu* menu) {
    return menu->state() == RadialMenuState::kActive;
  });
}

void MappingEngine::BuildRuntime(const ActionSetBindings& bindings) {
  Log(kInfo, kTag, "构建运行时映射结构...");
  // Collected first because both the base layer and the registration in LayerStack::Build need the
  // modifiers. The base layer in turn precedes the sub-layers, which are built against it.
  const std::set<std::string> modifiers = CollectChordedModifiers(bindings);
  std::vector<SubLayerRuntime> layers;
  layers.push_back(BuildBaseLayer(bindings, modifiers, context_));
  sticks_.Configure(bindings);
  BuildCycleGroups(bindings);
  if (!bindings.sub_layers.empty()) BuildSubLayers(bindings, layers);
  layers_.Build(std::move(layers), modifiers);
  Log(kInfo, kTag, "构建完成: %zu 个有效输入源, %zu 个循环组", layers_.effective_count(),
      cycle_groups_.size());
}

void MappingEngine::BuildCycleGroups(const ActionSetBindings& bindings) {
  for (const auto& [id, config] : bindings.cycle_groups) {
    CycleGroupState& group = cycle_groups_[id];
    group.wrap = config.wrap;
    for (const std::string& item : config.items) {
      group.items.push_back(ParseAction(item, bindings.macros));
    }
    Log(kInfo, kTag, "循环组 \"%s\": %zu 个项目, wrap=%d", id.c_str(), group.items.size(),
        group.wrap);
  }
}

void MappingEngine::BuildSubLayers(const ActionSetBindings& bindings,
                                   std::vector<SubLayerRuntime>& layers) {
  Log(kInfo, kTag, "构建子层运行时数据: %zu 个子层", bindings.sub_layers.size());
  for (const SubLayerConfig& config : bindings.sub_layers) {
    // layers.front() is read anew for each sub-layer, since push_back may move the vector's
    // storage. An empty result is left out: of two configured sub-layers with one dropped, the
    // total logged below is 2, base included.
    if (auto layer = BuildSubLayer(config, layers.front(), context_)) {
      layers.push_back(std::move(*layer));
    }
  }
  Log(kInfo, kTag, "子层构建完成: %zu 个子层（含 BaseLayer）", layers.size());
}

// A name for which FindSource gives null counts as not held.
bool MappingEngine::IsHeld(const std::string& name) const {
  const InputSource* source = FindSource(name);
  // A disabled source is never evaluated, so what it last saw may be long past.
  return source && source->enabled() && source->was_active();
}

Stick MappingEngine::StickOfOpenMenu() const {
  const RadialMenu* menu = GetOpenRadialMenu();
  return menu ? menu->stick() : Stick::kNone;
}

void MappingEngine::ProcessSources(const GamepadState& state, std::uint64_t now_ms) {
  // Read once before the loop, so a menu opened by one of these sources freezes its stick's other
  // directions from the next tick on, whatever the order of the sources.
  const Stick taken = StickOfOpenMenu();
  for (InputSource* source : layers_.processed_sources()) {
    // A direction that is a menu's trigger stays in play, or that menu could never close.
    const bool frozen = taken != Stick::kNone && source->stick() == taken && !source->radial_menu();
    // A frozen source keeps the was_active of its last turn, and once the menu has closed the pad
    // is compared with that older value.
    if (!frozen) source->Process(state, now_ms);
  }
}

}  // namespace cvn
