#pragma once

#include <optional>
#include <string>

#include "config/toml_library.h"

namespace cvn::config {

// Parses the file at a UTF-8 path. Gives nothing, and logs where and why, if it cannot be read, is
// not TOML, or is far larger or deeper than any mapping.
std::optional<toml::table> ReadTomlFile(const std::string& path);

}  // namespace cvn::config
