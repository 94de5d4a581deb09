#pragma once

#include "config/mapping_config.h"

namespace cvn::config {

// Removes references to scenes that the file does not declare, and then the action sets and
// sub-layers that have no scene left to activate them.
void CheckSceneReferences(MappingConfig& config);

}  // namespace cvn::config
