#pragma once

#include <optional>
#include <string_view>

#include "overlay/outline.h"

namespace cvn {

// Reads SVG path data with the commands M, L, H, V, C, A and Z, absolute and relative. Unlike in
// SVG, an arc is a straight line, every pair after an M begins a figure, and the numbers of any
// other command are lines. Fails on a missing number, and on drawing outside a figure.
std::optional<Outline> ParseSvgPath(std::string_view text);

}  // namespace cvn
