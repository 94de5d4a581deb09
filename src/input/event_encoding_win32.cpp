#include "input/event_encoding_win32.h"

#include <algorithm>
#include <limits>

namespace cvn {
namespace {

constexpr double kUnitsAcrossScreen = 65535;

// A point on another monitor rightly falls outside 0 to 65535, so only the type limits the result.
std::int32_t Scale(std::int32_t pixel, int extent) {
  using Limits = std::numeric_limits<std::int32_t>;
  const double units = pixel * kUnitsAcrossScreen / extent + 0.5;
  return static_cast<std::int32_t>(std::clamp<double>(units, Limits::min(), Limits::max()));
}

}  // namespace

std::optional<Point> ToAbsoluteUnits(std::int32_t x, std::int32_t y) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  if (width < 1 || height < 1) return std::nullopt;
  return Point{Scale(x, width), Scale(y, height)};
}

}  // namespace cvn
