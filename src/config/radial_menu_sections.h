#pragma once

#include <vector>

#include "config/load_budget.h"
#include "config/mapping_config.h"
#include "config/toml_library.h"

// A global menu has an id and gets its trigger from each button that refers to it. A set's own menu
// names its trigger. Both readers give only the menus that are usable.
namespace cvn::config {

ById<RadialMenuConfig> ParseGlobalRadialMenus(const toml::table& root);
std::vector<RadialMenuConfig> ParseSetRadialMenus(const toml::table& set);

// Gives the set a copy of a global menu for each of its own buttons that refers to it.
void BindRadialMenus(const ById<RadialMenuConfig>& menus, ActionSetConfig& set, LoadBudget& budget);

}  // namespace cvn::config
