#pragma once

#include <cstddef>

#include "config/mapping_config.h"

namespace cvn::config {

// Bounds what a small file can multiply into: every action set gets copies of the global
// definitions, and every reference to a macro its own expansion. Whatever multiplies is paid for
// first, in bytes. Once a payment has failed, so do all further ones.
class LoadBudget {
 public:
  bool PayForEmptySet();
  bool PayForCopy(const MacroTable& macros);
  bool PayForCopy(const ById<CycleGroupConfig>& groups);
  bool PayForCopy(const RadialMenuConfig& menu);
  bool PayForAction(const std::string& text, const MacroTable& macros);
  // The items of cycle groups and radial menus, which are parsed only when the engine is built.
  bool PayForDeferredActions(const ActionSetBindings& bindings);

  bool exhausted() const { return spent_ > kLimit; }

 private:
  static constexpr std::size_t kLimit = std::size_t{128} << 20;

  bool Pay(std::size_t bytes);

  std::size_t spent_ = 0;
};

}  // namespace cvn::config
