#pragma once

#include <cstddef>
#include <string_view>

#include "config/action.h"
#include "config/macro_parser.h"
#include "config/mapping_config.h"

namespace cvn {

// Parses an action text: a key, a mouse button, a wheel direction, or a reference such as
// "macro:combo". A text that is none of these gives the type None, and a line in the log.
Action ParseAction(std::string_view text, const MacroTable& macros);

// The MacroCost of the macro that an action text names, or 0 if it names none. Logs nothing.
std::size_t ActionCost(std::string_view text, const MacroTable& macros);

// An unknown word gives Default, with a warning.
TriggerCondition ParseTriggerCondition(std::string_view text);

}  // namespace cvn
