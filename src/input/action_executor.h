#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/action.h"
#include "input/cycle_group.h"
#include "input/delay_task_manager.h"
#include "input/input_simulator.h"
#include "input/target_pointer.h"

namespace cvn {

// Performs the actions of one mapping engine. It knows an action by its address and comes back to
// it from delayed tasks, so every action handed in must stay where it is while those may run.
class ActionExecutor {
 public:
  ActionExecutor(InputSimulator& simulator, const TargetPointer& pointer,
                 DelayTaskManager& delay_tasks, CycleGroups& cycle_groups)
      : simulator_(simulator),
        pointer_(pointer),
        delay_tasks_(delay_tasks),
        cycle_groups_(cycle_groups) {}
  ActionExecutor(const ActionExecutor&) = delete;
  ActionExecutor& operator=(const ActionExecutor&) = delete;

  // Renews the allowance that keeps cycle groups which step each other from hanging a tick.
  void BeginTick();

  // The two halves of holding an action other than a cycle step. A macro runs to its end even if it
  // is released earlier; what it presses after the release comes up after its last step.
  void ExecutePress(const Action& action);
  void ExecuteRelease(const Action& action);
  // A press that releases itself. A cycle action steps its group and pulses the item.
  void ExecutePulse(const Action& action);
  // Steps the action's group and presses the item, or releases the item that it pressed.
  void ExecuteCycle(const Action& action, bool pressed);

  void MouseMoveTo(const Action& action);
  void MouseMoveClick(const Action& action);

  // Forgets what macros and cycle actions hold, without releasing it.
  void ResetRuntimeState();

 private:
  // One run of a macro. Several runs of the same macro may overlap.
  struct MacroRun {
    const Action* macro = nullptr;
    std::size_t next_step = 0;
    std::vector<const MacroStep*> held;  // The down steps not yet undone, in the order pressed.
    bool finished = false;
    bool released = false;
  };
  using MacroRunPtr = std::shared_ptr<MacroRun>;

  struct CycleStep {
    const std::string& group_id;
    bool forwards;
    bool in_macro = false;  // For log lines.
  };

  void PulseMacro(const Action& macro);
  MacroRunPtr ExecuteMacro(const Action& macro);
  void ExecuteMacroFromStep(const MacroRunPtr& run);
  // False when a delay has put off the remaining steps.
  bool RunSteps(const MacroRunPtr& run);
  bool RunStep(const MacroRunPtr& run, std::size_t index);
  void ReleaseMacroKeys(MacroRun& run);
  void ForgetSpentRuns();

  // The group's new item, or null when there is no such group.
  const Action* StepGroup(const CycleStep& step);
  void PulseCycleItem(const CycleStep& step);

  void ClickAfter(std::int32_t delay_ms);

  InputSimulator& simulator_;
  const TargetPointer& pointer_;
  DelayTaskManager& delay_tasks_;
  CycleGroups& cycle_groups_;

  std::vector<MacroRunPtr> macro_runs_;                   // Until both finished and released.
  std::map<const Action*, const Action*> cycle_pressed_;  // From a cycle action to its item.
  int cycle_depth_ = 0;
  int cycle_pulses_this_tick_ = 0;
  bool warned_this_tick_ = false;
};

}  // namespace cvn
