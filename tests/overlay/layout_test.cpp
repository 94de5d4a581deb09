#include "overlay/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace cvn::test {
namespace {

constexpr PixelRect kArea = {100, 50, 1001, 601};

TEST(Layout, AToastIsPaddedAndCentredNearTheTop) {
  EXPECT_EQ(PlaceToast(100.5F, 36.4F, kArea), (PixelRect{518, 80, 165, 68}));
  EXPECT_EQ(PlaceToast(101, 36, {100, 50, 0, 0}), (PixelRect{18, 80, 165, 68}));
}

TEST(Layout, AMenuScalesWithTheClientAreaWithinLimits) {
  EXPECT_EQ(RadialMenuSize(1920, 1.0F / 3), 640);
  EXPECT_EQ(RadialMenuSize(1920, 0.5F), 800);
  EXPECT_EQ(RadialMenuSize(1920, INFINITY), 800);
  EXPECT_EQ(RadialMenuSize(200, 0.1F), 100);
  EXPECT_EQ(RadialMenuSize(1920, NAN), 100);

  const RadialMenuLayout large(640);
  EXPECT_EQ(std::tie(large.menu_radius, large.inner_radius, large.text_radius),
            std::tuple(256, 85, 181));
  EXPECT_NEAR(large.font_size, 23.47, 0.01);
  EXPECT_EQ(RadialMenuLayout(100).font_size, 9);
}

TEST(Layout, AMenuGoesWhereItsWordSays) {
  const struct {
    const char* word;
    int x;
    int y;
  } kCases[] = {
      {"top_left", 125, 75},     {"top", 500, 75},     {"top_right", 876, 75},
      {"left", 125, 250},        {"center", 500, 250}, {"right", 876, 250},
      {"bottom_left", 125, 426}, {"bottom", 500, 426}, {"bottom_right", 876, 426},
      {"Top", 500, 250},         {" top", 500, 250},   {"", 500, 250},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(PlaceRadialMenu(200, row.word, kArea), (PixelRect{row.x, row.y, 200, 200}))
        << row.word;
  }
}

TEST(Layout, AMenusOpacityCountsFromOpaque) {
  EXPECT_EQ(RadialMenuAlpha(0), 255);
  EXPECT_EQ(RadialMenuAlpha(0.3F), 178);
  EXPECT_EQ(RadialMenuAlpha(1), 0);
}

TEST(Layout, TheGamepadTakesAQuarterOfTheScreensWidthInItsCorner) {
  constexpr PixelSize kScreen = {1920, 1080};
  const GamepadLayout layout(kScreen);
  EXPECT_EQ(std::tie(layout.scale, layout.offset_x, layout.offset_y), std::tuple(1.5F, 15, 12));

  const struct {
    const char* word;
    int x;
    int y;
  } kCases[] = {
      {"top_left", 21, 21},        {"top_right", 1419, 21}, {"bottom_left", 21, 660},
      {"bottom_right", 1419, 660}, {"top-left", 1419, 660}, {"Top_left", 1419, 660},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(layout.Place(ParseOverlayPosition(row.word), kScreen),
              (PixelRect{row.x, row.y, 480, 399}))
        << row.word;
  }
}

}  // namespace
}  // namespace cvn::test
