/*
 * Works out sizes and positions for the toast, the radial menu and the gamepad picture, with no
 * window calls. The three placements all end in PlaceWithin, which sets a box of known size
 * against the edges or the middle of an area. Sizes that come from float input go through
 * TruncateWithin, which keeps them in a range that an int can hold.
 */
#include "overlay/layout.h"

#include <algorithm>
#include <cmath>

namespace cvn {
namespace {

enum class Align { kStart, kCentre, kEnd };

struct Alignment {
  Align across;
  Align down;
};

// The margin counts only at an edge and is ignored when centring. In an area 1920 wide from x = 0,
// a box of 300 with margin 37 starts at 37, 810 or 1583 for kStart, kCentre and kEnd.
PixelRect PlaceWithin(const PixelRect& area, PixelSize size, Alignment alignment, int margin) {
  const auto offset = [margin](Align align, int spare) {
    if (align == Align::kCentre) return spare / 2;
    return align == Align::kStart ? margin : spare - margin;
  };
  return {area.x + offset(alignment.across, area.width - size.width),
          area.y + offset(alignment.down, area.height - size.height), size.width, size.height};
}

Alignment ParseAlignment(std::string_view position) {
  using enum Align;
  // In each pair the horizontal alignment comes first, then the vertical one.
  static constexpr struct {
    std::string_view word;
    Alignment alignment;
  } kPositions[] = {
      {"top_left", {kStart, kStart}}, {"top", {kCentre, kStart}},
      {"top_right", {kEnd, kStart}},  {"left", {kStart, kCentre}},
      {"right", {kEnd, kCentre}},     {"bottom_left", {kStart, kEnd}},
      {"bottom", {kCentre, kEnd}},    {"bottom_right", {kEnd, kEnd}},
  };
  for (const auto& known : kPositions) {
    if (known.word == position) return known.alignment;
  }
  return {kCentre, kCentre};
}

// Limits before it converts, so that any float will do. NaN gives `low`.
int TruncateWithin(float value, float low, float high) {
  // fmax and fmin return the other operand when one is NaN, which std::clamp would not do.
  return static_cast<int>(std::fmin(std::fmax(value, low), high));
}

}  // namespace

PixelRect PlaceToast(float text_width, float text_height, const PixelRect& area) {
  constexpr int kTopMargin = 30;
  constexpr float kMinWidth = 60;
  constexpr float kMinHeight = 28;
  constexpr float kMaxSide = 32767;  // No window can be larger.
  // Adding 0.5 before truncation rounds to the nearest pixel: a text 100.6 wide gives 165.1 with
  // its padding, so 165.
  const PixelSize size = {
      TruncateWithin(text_width + 2 * kToastPaddingX + 0.5F, kMinWidth, kMaxSide),
      TruncateWithin(text_height + 2 * kToastPaddingY + 0.5F, kMinHeight, kMaxSide)};
  return PlaceWithin(area, size, {Align::kCentre, Align::kStart}, kTopMargin);
}

RadialMenuLayout::RadialMenuLayout(int side) : size(side) {
  constexpr float kMinFontSize = 9;
  const float scale = static_cast<float>(side) / kDesignSize;
  // The radii are truncated to whole pixels. A side of 450 has scale 1.5 and gives 180, 60 and
  // 127, with a font of 16.5. Below a side of about 246 the font stays at 9 while the radii go on
  // shrinking.
  menu_radius = static_cast<int>(scale * 120);
  inner_radius = static_cast<int>(scale * 40);
  text_radius = static_cast<int>(scale * 85);
  font_size = std::max(scale * 11, kMinFontSize);
}

int RadialMenuSize(int client_width, float ratio) {
  constexpr float kMinSize = 100;
  constexpr float kMaxSize = 800;
  // A client width of 1920 and a ratio of 0.25 give 480; a ratio of 0 gives 100.
  return TruncateWithin(static_cast<float>(client_width) * ratio, kMinSize, kMaxSize);
}

PixelRect PlaceRadialMenu(int size, std::string_view position, const PixelRect& area) {
  const int margin = size / 8;
  return PlaceWithin(area, {size, size}, ParseAlignment(position), margin);
}

std::uint8_t RadialMenuAlpha(float opacity) {
  // The setting runs opposite to alpha: 0.25 gives 191. Settings outside 0 to 1 are limited to 255
  // or 0 before the cast, which would otherwise wrap.
  return static_cast<std::uint8_t>(TruncateWithin((1 - opacity) * 255, 0, 255));
}

OverlayCorner ParseOverlayPosition(std::string_view position) {
  if (position == "bottom_left") return OverlayCorner::BottomLeft;
  if (position == "top_right") return OverlayCorner::TopRight;
  if (position == "top_left") return OverlayCorner::TopLeft;
  return OverlayCorner::BottomRight;
}

GamepadLayout::GamepadLayout(PixelSize screen) {
  // In design units. The window is a little wider than the picture.
  constexpr float kPictureWidth = 300;
  constexpr float kPictureHeight = 250;
  constexpr float kWindowWidth = 320;
  constexpr int kMarginPercent = 2;
  constexpr int kMinMargin = 20;

  // The window takes a quarter of the screen's width. At 1920 by 1080 it is 480 wide, so scale is
  // 1.5, the picture covers 450 and offset_x is 15.
  size.width = screen.width / 4;
  const auto width = static_cast<float>(size.width);
  size.height = static_cast<int>(width / (kPictureWidth / kPictureHeight));
  scale = width / kWindowWidth;
  offset_x = (width - kPictureWidth * scale) / 2;
  offset_y = (static_cast<float>(size.height) - kPictureHeight * scale) / 2;
  // Two percent of the shorter side, so 21 for 1080; the minimum takes over below 1050.
  margin = std::max(kMarginPercent * std::min(screen.width, screen.height) / 100, kMinMargin);
}

PixelRect GamepadLayout::Place(OverlayCorner corner, PixelSize screen) const {
  const bool left = corner == OverlayCorner::BottomLeft || corner == OverlayCorner::TopLeft;
  const bool top = corner == OverlayCorner::TopRight || corner == OverlayCorner::TopLeft;
  return PlaceWithin({0, 0, screen.width, screen.height}, size,
                     {left ? Align::kStart : Align::kEnd, top ? Align::kStart : Align::kEnd},
                     margin);
}

}  // namespace cvn
