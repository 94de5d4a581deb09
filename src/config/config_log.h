#pragma once

#include <cstddef>

#include "common/log.h"

namespace cvn::config {

// The grammars and all the readers speak as one.
inline constexpr char kTag[] = "ConfigParser";

// The logger cuts a message here, so there is no point in preparing more.
inline constexpr std::size_t kLongestMessage = 1023;

}  // namespace cvn::config
