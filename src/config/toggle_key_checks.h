#pragma once

#include "config/mapping_config.h"

namespace cvn::config {

// Holding the toggle key of a key_press set belongs to the switch of sets, in every set. Removes
// the long presses, modifiers, radial menus and sub-layers that would need it held too.
void CheckToggleKeyConstraints(MappingConfig& config);

}  // namespace cvn::config
