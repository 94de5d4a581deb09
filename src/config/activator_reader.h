#pragma once

#include <vector>

#include "config/load_budget.h"
#include "config/mapping_config.h"
#include "config/toml_library.h"

namespace cvn::config {

// Reads the `activators` lists of one action set, whose actions may name that set's macros.
class ActivatorReader {
 public:
  ActivatorReader(const MacroTable& macros, LoadBudget& budget)
      : macros_(macros), budget_(budget) {}

  std::vector<ActivatorConfig> ParseActivatorConfig(const toml::array& entries) const;

 private:
  ActivatorConfig ParseEntry(const toml::table& entry, ActivatorType type) const;

  const MacroTable& macros_;
  LoadBudget& budget_;
};

}  // namespace cvn::config
