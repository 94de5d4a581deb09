/*
 * Builds one engine for each action set and runs at most one of them in a tick. Each Update flips
 * latches from the toggle keys, takes a cursor reading, picks the winning set, then either
 * switches to it or runs the active engine, and flushes the batched events. active_ and default_
 * point into sets_, and toggle keys name their set by index, so Build clears them together. Until
 * Build has added a set, Update does nothing.
 */
#include "mapping/action_set_manager.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "common/log.h"
#include "common/scoped_timer.h"
#include "common/toast.h"
#include "config/key_utils.h"
#include "mapping/cross_action_set.h"
#include "mapping/radial_menu_view.h"
#include "mapping/scene_match.h"

namespace cvn {
namespace {

constexpr char kTag[] = "ActionSetManager";
constexpr std::chrono::milliseconds kToastDuration{2000};

void LogMovePositions(const ById<MovePosition>& positions) {
  const ScopedTimer timer("ActionSetManager::ResolveMovePositions");
  for (const auto& [id, position] : positions) {
    Log(kInfo, kTag, "预设位置 id=\"%s\" 已就绪: center=(%.4f, %.4f)", id.c_str(),
        position.center_x, position.center_y);
  }
}

// False when the position that the target names does not exist.
template <typename ActionOrStep>
bool FillPosition(ActionOrStep& target, const ById<MovePosition>& positions) {
  const auto found = positions.find(target.move_position);
  if (found == positions.end()) return false;
  target.x = found->second.center_x;
  target.y = found->second.center_y;
  return true;
}

void ResolveMovePositions(Action& action, const ById<MovePosition>& positions) {
  if (!action.move_position.empty()) {
    const char* id = action.move_position.c_str();
    if (FillPosition(action, positions)) {
      Log(kDebug, kTag, "Action \"%s\" 解析 move_position \"%s\" → (%.4f, %.4f)",
          action.name.c_str(), id, action.x, action.y);
    } else {
      Log(kWarn, kTag, "Action \"%s\" 引用的预设位置 \"%s\" 未找到", action.name.c_str(), id);
    }
  }
  // Each step names its own position, looked up apart from the action's, and a step without a name
  // keeps its coordinates.
  for (MacroStep& step : action.steps) {
    if (step.move_position.empty()) continue;
    const char* id = step.move_position.c_str();
    if (FillPosition(step, positions)) {
      Log(kDebug, kTag, "宏步骤 \"%s\" 解析 move_position \"%s\" → (%.4f, %.4f)", step.text.c_str(),
          id, step.x, step.y);
    } else {
      Log(kWarn, kTag, "宏步骤 \"%s\" 引用的预设位置 \"%s\" 未找到", step.text.c_str(), id);
    }
  }
}

}  // namespace

// The pointer keeps a reference to the simulator member, which is declared before it and so is
// built first.
ActionSetManager::ActionSetManager(IDesktop& desktop, const IClock& clock)
    : desktop_(desktop), clock_(clock), simulator_(desktop), pointer_(desktop, simulator_) {
  simulator_.EnableBatching();
}

void ActionSetManager::SetSceneTable(const SceneTable* table) {
  // Kept for the engines that a later Build makes, as well as handed to the present ones.
  scene_table_ = table;
  for (const ActionSet& set : sets_) set.engine->SetSceneTable(table);
}

void ActionSetManager::SetTargetWindowProvider(const ITargetWindowProvider* provider) {
  pointer_.SetTargetWindowProvider(provider);
}

void ActionSetManager::Build(const MappingConfig& config) {
  const ScopedTimer timer("ActionSetManager::Build");
  Log(kInfo, kTag, "构建操作集管理器: %zu 个操作集", config.action_sets.size());
  LogMovePositions(config.move_positions);

  // These point into sets_ and would dangle once it is cleared.
  active_ = default_ = nullptr;
  toggle_keys_.clear();
  sets_.clear();
  for (const ActionSetConfig& set : config.action_sets) AddSet(set, config.move_positions);

  // Searched only after the last AddSet, since growing the vector may move the sets and leave
  // pointers dangling. Only the first default set counts; a further one is never a candidate and
  // so never runs.
  const auto found = std::ranges::find(sets_, TriggerCondition::Default, &ActionSet::trigger);
  if (found == sets_.end()) {
    Log(kInfo, kTag, "无 default 操作集，初始无活跃操作集（等待触发条件激活）");
    return;
  }
  active_ = default_ = &*found;
  Log(kInfo, kTag, "初始活跃操作集: \"%s\" (index=%d)", active_->name(),
      static_cast<int>(found - sets_.begin()));
}

void ActionSetManager::Update(const GamepadState& state) {
  if (sets_.empty()) return;
  if (sets_.size() > 1 && !toggle_keys_.empty()) HandleToggleKeys(state);
  cursor_.Poll(desktop_.IsCursorVisible());

  // A tick that switches does not run the new engine, whose first Update comes on a later tick.
  // When both are null, neither branch runs.
  if (ActionSet* best = ChooseSet(); best != active_) {
    SwitchTo(best, state);
  } else if (active_) {
    active_->engine->Update(state);
  }
  simulator_.Flush();
}

void ActionSetManager::CancelActiveInteractions() {
  // Comes before the check, so that keys are let go even when no set is active.
  simulator_.ReleaseAll();
  if (!active_) return;
  if (RadialMenu* menu = active_->engine->GetOpenRadialMenu()) menu->Close();
}

void ActionSetManager::HideClosedRadialMenu() const {
  if (active_ && active_->engine->ShowsRadialMenu()) return;
  IRadialMenuOverlay* overlay = g_radial_menu_overlay;
  if (overlay && overlay->IsVisible()) overlay->Hide();
}

void ActionSetManager::AddSet(const ActionSetConfig& config, const ById<MovePosition>& positions) {
  const std::size_t index = sets_.size();
  auto engine = std::make_unique<MappingEngine>(config, simulator_, pointer_, clock_);
  engine->SetSceneTable(scene_table_);
  if (!positions.empty()) {
    engine->ForEachAction([&](Action& action) { ResolveMovePositions(action, positions); });
  }
  sets_.push_back(
      {std::move(engine), config.trigger, config.trigger_scene, config.active_priority});

  if (config.trigger == TriggerCondition::KeyPress && !config.param.empty()) {
    AddToggleKey(config, index);
  }
  Log(kInfo, kTag, "  操作集[%zu]: \"%s\" (trigger=%d, active_priority=%d)", index,
      config.name.c_str(), static_cast<int>(config.trigger), config.active_priority);
}

void ActionSetManager::AddToggleKey(const ActionSetConfig& config, std::size_t index) {
  const std::uint32_t mask = KeyUtils::ParseGamepadButton(config.param);
  if (mask == 0) {
    // The set is already added, but with no key to flip its latch it can never be chosen.
    Log(kError, kTag, "  无法识别 Toggle 键名: \"%s\"", config.param.c_str());
    return;
  }
  // Keys are stored by mask, so when two sets name the same button, the later replaces the
  // earlier, which can then no longer latch.
  toggle_keys_.insert_or_assign(mask, ToggleKeyState(mask, config.param, index, config.hold_time));
  Log(kInfo, kTag, "  Toggle 键: %s (mask=0x%X, hold_time=%dms) → 操作集[%zu]",
      config.param.c_str(), mask, config.hold_time, index);
}

void ActionSetManager::HandleToggleKeys(const GamepadState& state) {
  const std::uint64_t now_ms = clock_.NowMs();
  for (auto& [mask, key] : toggle_keys_) {
    if (!key.Update(state, now_ms, active_engine())) continue;
    ActionSet& set = sets_[key.target_set()];
    // The next firing turns the latch off again, and ChooseSet then settles on another candidate
    // or the default set.
    set.latch = !set.latch;
    Log(kInfo, kTag, "Toggle 键长按触发: \"%s\" latch=%s", set.name(), set.latch ? "ON" : "OFF");
  }
}

bool ActionSetManager::IsCandidate(const ActionSet& set) const {
  switch (set.trigger) {
    case TriggerCondition::CursorVisible:
      return cursor_.visible();
    case TriggerCondition::KeyPress:
      return set.latch;
    case TriggerCondition::SceneRecognition:
      return scene_table_ && FindActiveScene(*scene_table_, set.trigger_scenes);
    default:
      // A default set never competes; ChooseSet falls back on it.
      return false;
  }
}

// The highest priority wins, and among equals the first.
ActionSetManager::ActionSet* ActionSetManager::ChooseSet() {
  ActionSet* best = nullptr;
  for (ActionSet& set : sets_) {
    // The strict comparison keeps the first of equals: with candidates of priority 5, 10 and 10,
    // the second wins. A set that could not win is not tested at all.
    if ((!best || set.active_priority > best->active_priority) && IsCandidate(set)) best = &set;
  }
  // The default set's own priority is not consulted, so even a candidate with a negative one beats
  // it.
  return best ? best : default_;
}

void ActionSetManager::SwitchTo(ActionSet* next, const GamepadState& state) {
  // Update calls this only when next differs from the active set, so the two are never both null.
  ActionSet* previous = std::exchange(active_, next);
  // A latched set that loses to another is switched off, not resumed later.
  if (previous && std::exchange(previous->latch, false)) {
    Log(kDebug, kTag, "抢占清 latch: \"%s\" 被抢占", previous->name());
  }

  if (previous && next) {
    Log(kInfo, kTag, "操作集切换: \"%s\" → \"%s\"", previous->name(), next->name());
    // Keys that both sets map alike may stay down here. The branch below has no next engine that
    // could release them later, so it keeps none.
    HandOverHeldKeys(*previous->engine, *next->engine, simulator_);
  } else if (previous) {
    Log(kInfo, kTag, "操作集停用: \"%s\" → 无活跃", previous->name());
    previous->engine->ReleaseAllActiveKeys();
  } else {
    Log(kInfo, kTag, "操作集激活: 无活跃 → \"%s\"", next->name());
  }

  if (!next) return;
  next->engine->SyncPhysicalState(state);
  ShowToast("已切换: " + next->engine->label(), kToastDuration);
}

}  // namespace cvn
