#pragma once

#include <string>

#include "config/mapping_config.h"

namespace cvn {

// Loads the mapping file at a UTF-8 path. Faulty entries are logged and skipped. The load fails,
// leaving `out` as it was, if the file is not readable TOML, if an action set's header is invalid,
// or if no action set is left. Never throws, and its time, memory and stack are bounded.
bool ParseConfigFile(const std::string& path, MappingConfig& out);

}  // namespace cvn
