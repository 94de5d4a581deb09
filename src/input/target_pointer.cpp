#include "input/target_pointer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/log.h"

namespace cvn {
namespace {

constexpr char kTag[] = "ActionExecutor";
// No desktop reaches further.
constexpr double kFarthestPixel = 32767;

// A mapping file may give any number for a position, infinite and not-a-number included.
std::int32_t ToPixel(double fraction, std::int32_t extent) {
  if (std::isnan(fraction)) return 0;
  const double pixel = extent * fraction + 0.5;
  return static_cast<std::int32_t>(std::clamp(pixel, -kFarthestPixel, kFarthestPixel));
}

}  // namespace

void TargetPointer::MouseMoveTo(double x, double y) const {
  if (!window_provider_) {
    Log(kWarn, kTag, "MouseMoveTo: 未设置目标窗口提供者");
    return;
  }
  const WindowHandle window = window_provider_->GetTargetWindow();
  if (!window || !desktop_.WindowExists(window)) {
    Log(kWarn, kTag, "MouseMoveTo: 目标窗口无效");
    return;
  }
  const std::optional<Size> size = desktop_.ClientSizeOf(window);
  if (!size) {
    Log(kWarn, kTag, "MouseMoveTo: GetClientRect 失败");
    return;
  }
  if (size->width < 1 || size->height < 1) {
    Log(kWarn, kTag, "MouseMoveTo: 客户区大小无效 (%dx%d)", size->width, size->height);
    return;
  }
  const Point client = {ToPixel(x, size->width), ToPixel(y, size->height)};
  const std::optional<Point> screen = desktop_.ToScreen(window, client);
  if (!screen) {
    Log(kWarn, kTag, "MouseMoveTo: ClientToScreen 失败");
    return;
  }
  Log(kDebug, kTag, "MouseMoveTo: norm=(%.4f, %.4f), client=(%d, %d), screen=(%ld, %ld)", x, y,
      client.x, client.y, long{screen->x}, long{screen->y});
  simulator_.MouseMoveAbsolute(screen->x, screen->y);
}

}  // namespace cvn
