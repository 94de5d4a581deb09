#pragma once

#include <vector>

#include "config/activator_reader.h"
#include "config/mapping_config.h"
#include "config/toml_library.h"

namespace cvn::config {

// The sub-layers of an action set, less those without a name or one sound trigger.
std::vector<SubLayerConfig> ParseSubLayers(const toml::table& set, const ActivatorReader& reader);

}  // namespace cvn::config
