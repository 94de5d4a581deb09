#include "config/action_set_body.h"

#include "config/activator_reader.h"
#include "config/config_log.h"
#include "config/config_value_access.h"
#include "config/cross_checks.h"
#include "config/input_sections.h"
#include "config/radial_menu_sections.h"
#include "config/sub_layer_sections.h"

namespace cvn::config {
namespace {

bool MergeGlobalDefinitions(const GlobalDefinitions& globals, LoadBudget& budget,
                            ActionSetBindings& bindings) {
  if (!budget.PayForCopy(globals.macros) || !budget.PayForCopy(globals.cycle_groups)) return false;
  bindings.macros = globals.macros;
  bindings.cycle_groups = globals.cycle_groups;
  return true;
}

GyroConfig ParseGyro(const toml::table& set) {
  GyroConfig gyro;
  if (const toml::table* table = FindTable(set, "gyro")) {
    gyro.enabled = GetConfigBool(*table, "enabled", gyro.enabled);
    gyro.sensitivity = GetConfigFloat(*table, "sensitivity", gyro.sensitivity);
    gyro.activation = GetConfigString(*table, "activation", gyro.activation);
  }
  return gyro;
}

// The definitions come first, so that every action can name the set's own macros.
void ParseActionSet(const toml::table& set, LoadBudget& budget, ActionSetBindings& bindings) {
  ParseSetDefinitions(set, bindings);
  const ActivatorReader reader(bindings.macros, budget);
  const auto stick = [&](Side side) {
    return ParseStick(set, Owner::kActionSet, side, reader).value_or(StickConfig());
  };
  const auto trigger = [&](Side side) {
    return ParseTrigger(set, Owner::kActionSet, side, reader).value_or(AnalogMappingConfig());
  };
  bindings.buttons = ParseButtons(set, Owner::kActionSet, reader);
  bindings.left_stick = stick(Side::kLeft);
  bindings.right_stick = stick(Side::kRight);
  bindings.left_trigger = trigger(Side::kLeft);
  bindings.right_trigger = trigger(Side::kRight);
  bindings.gyro = ParseGyro(set);
  bindings.radial_menus = ParseSetRadialMenus(set);
  bindings.sub_layers = ParseSubLayers(set, reader);
  RunCrossChecks(bindings);
  Log(kInfo, kTag, "操作集解析完成: %zu 个按键映射", bindings.buttons.size());
}

}  // namespace

bool ParseActionSetBody(const toml::table& table, const GlobalDefinitions& globals,
                        LoadBudget& budget, ActionSetConfig& set) {
  ActionSetBindings& bindings = set.bindings;
  if (!budget.PayForEmptySet() || !MergeGlobalDefinitions(globals, budget, bindings)) return false;
  ParseActionSet(table, budget, bindings);
  BindRadialMenus(globals.radial_menus, set, budget);
  return budget.PayForDeferredActions(bindings);
}

}  // namespace cvn::config
