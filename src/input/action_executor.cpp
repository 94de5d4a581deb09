/*
 * Turns actions into simulated key, mouse button, wheel and pointer input, and keeps track of what
 * has to come up again. Presses act at once; the releases of pulses, delayed clicks and the macro
 * steps after a delay run later as tasks in delay_tasks_. Each macro run is recorded in
 * macro_runs_ with the down steps it still holds, and cycle_pressed_ remembers which item a held
 * cycle action pressed. Cycle steps can recurse through ExecutePulse, PulseMacro and RunStep back
 * into PulseCycleItem, so BeginTick has to come before a tick's actions to renew the limits.
 */
#include "input/action_executor.h"

#include <algorithm>
#include <utility>

#include "common/log.h"
#include "config/mouse_buttons.h"

namespace cvn {
namespace {

constexpr char kTag[] = "ActionExecutor";
constexpr std::uint64_t kPulseMs = 30;

// A cycle item may step a group in turn, its own included. These bound the recursion, the work
// that it causes in one tick, and the macros that it piles up behind delays.
constexpr int kMaxCycleDepth = 8;
// Depth alone would not do: a group whose only item is a macro that steps the group three times
// could branch into 3^7 = 2187 pulses at the eighth level.
constexpr int kMaxCyclePulsesPerTick = 64;
// A macro resumed after a delay starts again at depth 0, so this count is what limits chains that
// cross ticks.
constexpr std::size_t kMaxMacroRuns = 1024;

// Counts a negative delay as 0, as RunStep does not wait for one. Delays of 100, -5 and 50 give
// 150.
std::uint64_t TotalDelayMs(const Action& macro) {
  std::uint64_t total = 0;
  for (const MacroStep& step : macro.steps) {
    if (step.type == MacroStepType::Delay) total += std::max(step.delay_ms, 0);
  }
  return total;
}

}  // namespace

void ActionExecutor::BeginTick() {
  cycle_depth_ = 0;
  cycle_pulses_this_tick_ = 0;
  warned_this_tick_ = false;
}

void ActionExecutor::ExecutePress(const Action& action) {
  Log(kDebug, kTag, "ExecutePress: type=%d, vkCode=%d (0x%04X), isMouse=%d",
      static_cast<int>(action.type), action.vk, action.vk, action.is_mouse);
  const char* name = action.name.c_str();
  switch (action.type) {
    case ActionType::KeyHold:
      if (action.is_mouse) {
        Log(kDebug, kTag, "MouseButtonDown flag=0x%04X (%s)", action.mouse_down_flag, name);
        simulator_.MouseButtonDown(action.mouse_down_flag);
      } else {
        Log(kDebug, kTag, "KeyDown vkCode=%d (0x%04X) (%s)", action.vk, action.vk, name);
        simulator_.KeyDown(action.vk);
      }
      break;
    case ActionType::Macro:
      ExecuteMacro(action);
      break;
    case ActionType::MouseWheel:
      Log(kDebug, kTag, "MouseWheel: delta=%d, hwheel=%d (%s)", action.wheel_delta,
          action.horizontal, name);
      simulator_.MouseWheel(action.wheel_delta, action.horizontal);
      break;
    case ActionType::MouseMove:
      MouseMoveTo(action);
      break;
    case ActionType::MouseMoveClick:
      MouseMoveClick(action);
      break;
    // Cycle actions end here and do nothing; ExecutePulse and ExecuteCycle are what step groups.
    default:
      break;
  }
}

void ActionExecutor::ExecuteRelease(const Action& action) {
  Log(kDebug, kTag, "ExecuteRelease: type=%d, vkCode=%d (0x%04X), isMouse=%d",
      static_cast<int>(action.type), action.vk, action.vk, action.is_mouse);
  const char* name = action.name.c_str();
  if (action.type == ActionType::KeyHold && action.is_mouse) {
    Log(kDebug, kTag, "MouseButtonUp flag=0x%04X (%s)", action.mouse_up_flag, name);
    simulator_.MouseButtonUp(action.mouse_up_flag);
  } else if (action.type == ActionType::KeyHold) {
    Log(kDebug, kTag, "KeyUp vkCode=%d (0x%04X) (%s)", action.vk, action.vk, name);
    simulator_.KeyUp(action.vk);
  } else if (action.type == ActionType::Macro) {
    Log(kDebug, kTag, "ReleaseMacroKeys: %s", action.raw.c_str());
    // Every overlapping run of this macro is released, including those started by a pulse. Spent
    // runs are erased only after the loop, as erasing inside it would upset the iteration.
    for (const MacroRunPtr& run : macro_runs_) {
      if (run->macro == &action) ReleaseMacroKeys(*run);
    }
    ForgetSpentRuns();
  }
}

void ActionExecutor::ExecutePulse(const Action& action) {
  Log(kDebug, kTag, "ExecutePulse: type=%d, vkCode=%d (0x%04X), isMouse=%d",
      static_cast<int>(action.type), action.vk, action.vk, action.is_mouse);
  switch (action.type) {
    case ActionType::KeyHold:
      ExecutePress(action);
      delay_tasks_.AddTask(
          kPulseMs, DelayTaskType::kPulse, [this, &action] { ExecuteRelease(action); }, "Pulse: %s",
          action.name.c_str());
      break;
    case ActionType::Macro:
      PulseMacro(action);
      break;
    case ActionType::CycleNext:
    case ActionType::CyclePrev:
      PulseCycleItem({action.cycle_group, action.type == ActionType::CycleNext});
      break;
    case ActionType::MouseWheel:
      Log(kDebug, kTag, "Pulse MouseWheel: delta=%d, hwheel=%d (%s)", action.wheel_delta,
          action.horizontal, action.name.c_str());
      simulator_.MouseWheel(action.wheel_delta, action.horizontal);
      break;
    case ActionType::MouseMove:
      MouseMoveTo(action);
      break;
    case ActionType::MouseMoveClick:
      MouseMoveClick(action);
      break;
    default:
      break;
  }
}

void ActionExecutor::ExecuteCycle(const Action& action, bool pressed) {
  const char* id = action.cycle_group.c_str();
  if (pressed) {
    if (const Action* item =
            StepGroup({action.cycle_group, action.type == ActionType::CycleNext})) {
      // The item is recorded because the group may move on before the release. If another action
      // steps it from item 1 to 2 meanwhile, item 1 is still the one released.
      cycle_pressed_[&action] = item;
      ExecutePress(*item);
    }
  } else if (const auto record = cycle_pressed_.extract(&action)) {
    Log(kDebug, kTag, "循环组 \"%s\" 释放: %s", id, record.mapped()->raw.c_str());
    ExecuteRelease(*record.mapped());
  } else if (cycle_groups_.contains(action.cycle_group)) {
    Log(kWarn, kTag, "循环组 \"%s\" 释放时未找到按下记录", id);
  } else {
    Log(kWarn, kTag, "未找到循环组: %s", id);
  }
}

void ActionExecutor::MouseMoveTo(const Action& action) { pointer_.MouseMoveTo(action.x, action.y); }

void ActionExecutor::MouseMoveClick(const Action& action) {
  MouseMoveTo(action);
  ClickAfter(action.click_delay);
}

void ActionExecutor::ResetRuntimeState() {
  // Tasks already queued are not touched: they hold their own shared pointers, so a run waiting on
  // a delay outlives this list.
  macro_runs_.clear();
  cycle_pressed_.clear();
  Log(kDebug, kTag, "ResetRuntimeState: 运行时状态已清空");
}

void ActionExecutor::PulseMacro(const Action& macro) {
  const MacroRunPtr run = ExecuteMacro(macro);
  simulator_.Flush();
  const auto release = [this, run] {
    ReleaseMacroKeys(*run);
    ForgetSpentRuns();
  };
  // With 150 ms of delays the release is due after 180 ms. Each delay is counted from the tick
  // that reached it, so slow ticks can make the macro finish later than that. The release then
  // lifts what is held so far, and ExecuteMacroFromStep lifts the rest.
  delay_tasks_.AddTask(TotalDelayMs(macro) + kPulseMs, DelayTaskType::kPulse, release,
                       "Macro pulse: %s", macro.raw.c_str());
}

ActionExecutor::MacroRunPtr ActionExecutor::ExecuteMacro(const Action& macro) {
  Log(kDebug, kTag, "ExecuteMacro: %s, steps=%zu", macro.raw.c_str(), macro.steps.size());
  auto run = std::make_shared<MacroRun>();
  run->macro = &macro;
  macro_runs_.push_back(run);
  if (RunSteps(run)) Log(kDebug, kTag, "ExecuteMacro: 全部步骤已同步完成");
  return run;
}

void ActionExecutor::ExecuteMacroFromStep(const MacroRunPtr& run) {
  Log(kDebug, kTag, "ExecuteMacroFromStep: %s, start_step=%zu/%zu", run->macro->raw.c_str(),
      run->next_step, run->macro->steps.size());
  if (!RunSteps(run)) return;
  Log(kDebug, kTag, "ExecuteMacroFromStep: 剩余步骤已同步完成");
  // The release came during a delay, so nothing else would lift the keys pressed since.
  if (run->released) {
    ReleaseMacroKeys(*run);
    ForgetSpentRuns();
  }
}

bool ActionExecutor::RunSteps(const MacroRunPtr& run) {
  while (run->next_step < run->macro->steps.size()) {
    // The place moves on before the step runs, so a delay at step 2 leaves next_step at 3 and the
    // resumed run does not wait again.
    if (!RunStep(run, run->next_step++)) return false;
  }
  run->finished = true;
  return true;
}

bool ActionExecutor::RunStep(const MacroRunPtr& run, std::size_t index) {
  const MacroStep& step = run->macro->steps[index];
  switch (step.type) {
    case MacroStepType::KeyDown:
      Log(kDebug, kTag, "MacroStep[%zu]: KeyDown vkCode=%d (0x%04X) (%s)", index, step.vk, step.vk,
          step.text.c_str());
      simulator_.KeyDown(step.vk);
      run->held.push_back(&step);
      break;
    case MacroStepType::KeyUp:
      Log(kDebug, kTag, "MacroStep[%zu]: KeyUp vkCode=%d (0x%04X) (%s)", index, step.vk, step.vk,
          step.text.c_str());
      simulator_.KeyUp(step.vk);
      std::erase_if(run->held, [&](const MacroStep* down) { return down->vk == step.vk; });
      break;
    case MacroStepType::MouseDown:
      Log(kDebug, kTag, "MacroStep[%zu]: MouseDown flag=0x%04X", index, step.mouse_flag);
      simulator_.MouseButtonDown(step.mouse_flag);
      run->held.push_back(&step);
      break;
    case MacroStepType::MouseUp:
      Log(kDebug, kTag, "MacroStep[%zu]: MouseUp flag=0x%04X", index, step.mouse_flag);
      simulator_.MouseButtonUp(step.mouse_flag);
      std::erase_if(run->held, [&](const MacroStep* down) {
        // The held steps carry down flags, which must be translated to compare with an up flag.
        return MouseUpFlagFor(down->mouse_flag) == step.mouse_flag;
      });
      break;
    case MacroStepType::Delay:
      Log(kDebug, kTag, "MacroStep[%zu]: Delay %dms (flush batch, 暂停执行)", index, step.delay_ms);
      simulator_.Flush();
      // Such a delay only flushes, and the macro goes on in the same call.
      if (step.delay_ms < 1) break;
      delay_tasks_.AddTask(
          step.delay_ms, DelayTaskType::kMacroDelay, [this, run] { ExecuteMacroFromStep(run); },
          "Macro delay: %dms", step.delay_ms);
      return false;
    case MacroStepType::Wheel:
      simulator_.MouseWheel(step.wheel_delta, step.horizontal);
      break;
    case MacroStepType::MouseMove:
      pointer_.MouseMoveTo(step.x, step.y);
      break;
    case MacroStepType::MouseMoveClick:
      pointer_.MouseMoveTo(step.x, step.y);
      // The click is queued, not waited for, so the macro's next steps can run before it.
      ClickAfter(step.click_delay);
      break;
    case MacroStepType::CycleNext:
    case MacroStepType::CyclePrev:
      PulseCycleItem({step.cycle_group, step.type == MacroStepType::CycleNext, /*in_macro=*/true});
      break;
  }
  return true;
}

// Lifts in reverse order of pressing: Ctrl then C comes up as C, then Ctrl. The list is emptied on
// the way, so a second call lifts nothing twice.
void ActionExecutor::ReleaseMacroKeys(MacroRun& run) {
  run.released = true;
  for (; !run.held.empty(); run.held.pop_back()) {
    const MacroStep& down = *run.held.back();
    if (down.type == MacroStepType::KeyDown) {
      simulator_.KeyUp(down.vk);
    } else {
      simulator_.MouseButtonUp(MouseUpFlagFor(down.mouse_flag));
    }
  }
}

// Both flags are needed: a finished run may still hold keys, and a released one may still press
// more after a delay.
void ActionExecutor::ForgetSpentRuns() {
  std::erase_if(macro_runs_, [](const MacroRunPtr& run) { return run->finished && run->released; });
}

const Action* ActionExecutor::StepGroup(const CycleStep& step) {
  const char* id = step.group_id.c_str();
  const auto found = cycle_groups_.find(step.group_id);
  if (found == cycle_groups_.end()) {
    Log(kWarn, kTag, step.in_macro ? "宏步骤未找到循环组: %s" : "未找到循环组: %s", id);
    return nullptr;
  }
  CycleGroupState& group = found->second;
  const Action& item = step.forwards ? group.Next() : group.Prev();
  Log(kDebug, kTag,
      step.in_macro ? "宏步骤循环组 \"%s\" 切换到 [%d]: %s" : "循环组 \"%s\" 切换到 [%d]: %s", id,
      static_cast<int>(group.index), item.raw.c_str());
  return &item;
}

void ActionExecutor::PulseCycleItem(const CycleStep& step) {
  // A group whose item steps the same group gets eight levels; the ninth call finds depth 8 and
  // stops. The test precedes StepGroup, so a refused step leaves the group's place as it was.
  if (cycle_depth_ >= kMaxCycleDepth || cycle_pulses_this_tick_ >= kMaxCyclePulsesPerTick ||
      macro_runs_.size() >= kMaxMacroRuns) {
    if (!std::exchange(warned_this_tick_, true)) {
      Log(kWarn, kTag, "循环组 \"%s\" 嵌套过深或切换过于频繁，跳过本次切换", step.group_id.c_str());
    }
    return;
  }
  const Action* item = StepGroup(step);
  if (!item) return;
  ++cycle_pulses_this_tick_;
  ++cycle_depth_;
  ExecutePulse(*item);
  --cycle_depth_;
}

void ActionExecutor::ClickAfter(std::int32_t delay_ms) {
  // The game must see the pointer arrive before it sees the click.
  simulator_.Flush();
  if (delay_ms < 1) delay_ms = kDefaultClickDelayMs;
  const auto click = [this] {
    simulator_.MouseButtonDown(kMouseLeftDown);
    simulator_.Flush();
    // The 30 ms start when the press runs, so a late tick cannot shorten them. With a delay of 50
    // the press is due at 50 ms and the release at 80 or later.
    delay_tasks_.AddTask(
        kPulseMs, DelayTaskType::kPulse, [this] { simulator_.MouseButtonUp(kMouseLeftUp); },
        "MouseMoveClick: 鼠标释放");
  };
  delay_tasks_.AddTask(delay_ms, DelayTaskType::kPulse, click, "MouseMoveClick: 延迟点击 %dms",
                       delay_ms);
}

}  // namespace cvn
