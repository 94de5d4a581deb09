#pragma once

#include "config/mapping_config.h"
#include "config/toml_library.h"

// Macros and cycle groups, which the file may define for all its action sets and each set for
// itself. Of two definitions with one id, the later wins.
namespace cvn::config {

struct GlobalDefinitions {
  MacroTable macros;
  ById<CycleGroupConfig> cycle_groups;
  ById<RadialMenuConfig> radial_menus;
};

GlobalDefinitions ParseGlobalDefinitions(const toml::table& root);

// Writes a set's own macros and cycle groups over those that `bindings` has.
void ParseSetDefinitions(const toml::table& set, ActionSetBindings& bindings);

}  // namespace cvn::config
