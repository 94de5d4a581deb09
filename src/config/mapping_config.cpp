/*
 * Gathers the modifier names of an action set's activators, from its buttons, both triggers and
 * both sticks' directions, into one set, so a name used many times appears once.
 */
#include "config/mapping_config.h"

namespace cvn {

std::set<std::string> CollectChordedModifiers(const ActionSetBindings& bindings) {
  std::set<std::string> modifiers;
  const auto collect = [&](const std::vector<ActivatorConfig>& activators) {
    for (const ActivatorConfig& activator : activators) {
      // Names are kept as written, so two spellings of one button stay two entries.
      modifiers.insert(activator.modifiers.begin(), activator.modifiers.end());
    }
  };
  for (const ButtonConfig& button : bindings.buttons) collect(button.activators);
  collect(bindings.left_trigger.activators);
  collect(bindings.right_trigger.activators);
  for (const StickConfig* stick : {&bindings.left_stick, &bindings.right_stick}) {
    for (const auto* direction : {&stick->up, &stick->down, &stick->left, &stick->right}) {
      collect(direction->activators);
    }
  }
  return modifiers;
}

}  // namespace cvn
