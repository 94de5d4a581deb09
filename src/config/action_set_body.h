#pragma once

#include "config/definitions.h"
#include "config/load_budget.h"
#include "config/mapping_config.h"
#include "config/toml_library.h"

namespace cvn::config {

// Fills the set's bindings from its sections and the global definitions. A faulty entry is logged
// and skipped; the result is false only if the budget runs out.
bool ParseActionSetBody(const toml::table& table, const GlobalDefinitions& globals,
                        LoadBudget& budget, ActionSetConfig& set);

}  // namespace cvn::config
