#pragma once

#include "config/mapping_config.h"
#include "config/toml_library.h"

namespace cvn::config {

// Reads what names an action set and what activates it. False, with an error in the log, if that is
// invalid, which fails the whole file.
bool ParseActionSetHeader(const toml::table& table, ActionSetConfig& set);

}  // namespace cvn::config
