#pragma once

#include <cstdint>
#include <string_view>

// How large the overlays are and where they go. Everything is in pixels.
namespace cvn {

struct PixelSize {
  int width = 0;
  int height = 0;

  bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  PixelSize size() const { return {width, height}; }
  bool operator==(const PixelRect&) const = default;
};

// The room between a toast's text and its edges.
inline constexpr float kToastPaddingX = 32;
inline constexpr float kToastPaddingY = 16;

// The toast around a text of this extent, centred near the top of `area`.
PixelRect PlaceToast(float text_width, float text_height, const PixelRect& area);

struct RadialMenuLayout {
  // The size at which the menu was designed, and which it has with no window to measure against.
  static constexpr int kDesignSize = 300;

  explicit RadialMenuLayout(int side = kDesignSize);

  int size;  // The side of the square window.
  int menu_radius;
  int inner_radius;
  int text_radius;  // The labels are centred on this circle.
  float font_size;
};

// The side of a menu that takes up `ratio` of a client area's width, within limits.
int RadialMenuSize(int client_width, float ratio);

// Puts a menu in `area` by a word such as "top_left" or "right". An unknown word centres it.
PixelRect PlaceRadialMenu(int size, std::string_view position, const PixelRect& area);

// The window's alpha for a menu's `opacity` setting, in which 0 is opaque and 1 invisible.
std::uint8_t RadialMenuAlpha(float opacity);

enum class OverlayCorner : std::int32_t { BottomRight, BottomLeft, TopRight, TopLeft };

// An unknown word means the bottom right.
OverlayCorner ParseOverlayPosition(std::string_view position);

struct GamepadLayout {
  GamepadLayout() = default;
  explicit GamepadLayout(PixelSize screen);

  PixelRect Place(OverlayCorner corner, PixelSize screen) const;

  PixelSize size;
  float scale = 1;  // From the picture's design units to pixels.
  // Where the picture's origin lies in the window.
  float offset_x = 0;
  float offset_y = 0;
  int margin = 0;  // From the screen's edges.
};

}  // namespace cvn
