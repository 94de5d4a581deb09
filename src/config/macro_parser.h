#pragma once

#include <cstddef>
#include <string>

#include "config/action.h"
#include "config/mapping_config.h"

namespace cvn {

// Expands a macro text, such as "LCtrl_down > A > LCtrl_up", and the macros that it names. A step
// that makes no sense is logged and left out, and so is a reference to a macro from within itself.
// The type is None if the text is no sequence, or nests too deeply or grows too long to be meant.
Action ParseMacroSequence(const std::string& text, const MacroTable& macros);

// An upper bound on the bytes that ParseMacroSequence reads and allocates. Logs nothing.
std::size_t MacroCost(const std::string& text, const MacroTable& macros);

}  // namespace cvn
