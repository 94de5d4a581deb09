#pragma once

#include <cstddef>
#include <string>

#include "common/log.h"

namespace cvn::config {

// The grammars and all the readers speak as one.
inline constexpr char kTag[] = "ConfigParser";

// The logger cuts a message here, so there is no point in preparing more.
inline constexpr std::size_t kLongestMessage = 1023;

// For a name that is logged once for each element of a list. Formatting reads all of an argument,
// however little of it fits, and a file chooses both lengths.
inline std::string ClipForLog(const std::string& name) { return name.substr(0, kLongestMessage); }

}  // namespace cvn::config
