#pragma once

#include "config/mapping_config.h"

namespace cvn::config {

// Looks across one set's sections for a button that is held for two purposes, and gives an entry
// in `buttons` to each modifier and menu trigger that has none, so that the engine watches it.
void RunCrossChecks(ActionSetBindings& bindings);

}  // namespace cvn::config
