#include "overlay/radial_menu_overlay.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "overlay/direct2d_spy.h"
#include "overlay/screen_probe.h"
#include "support/log_capture.h"
#include "support/wine/game_window_win32.h"

namespace cvn::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Half the client area's width makes a menu of 480 pixels, with radii of 64, 136 and 192.
constexpr float kRatio = 0.5F;
constexpr POINT kCentre = {640, 360};

const COLORREF kDisc = Blend(RGB(30, 30, 30), 0.98, GameWindow::kBackground);
const COLORREF kHighlight = Blend(RGB(60, 140, 220), 0.95, kDisc);

// The bearing is in degrees, clockwise from straight up.
testing::AssertionResult ShowsAt(double bearing, double radius, COLORREF colour) {
  const double angle = bearing * std::numbers::pi / 180;
  return ShowsColour(kCentre.x + std::lround(radius * std::sin(angle)),
                     kCentre.y - std::lround(radius * std::cos(angle)), colour);
}

class RadialMenuOverlayTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(menu_.Create()); }

  static HWND Window() { return WindowOfClass(L"RadialMenuOverlayClass"); }

  void Show(const std::vector<RadialMenuItem>& items, float opacity = 0) {
    menu_.Show(game_.handle(), items, "快捷菜单", kRatio, "center", opacity);
  }

  const GameWindow game_;
  Direct2DSpy direct2d_;
  RadialMenuOverlay menu_;
};

TEST_F(RadialMenuOverlayTest, TheSelectedSectorIsLitFromEdgeToEdgeAndOutToTheRim) {
  const struct {
    int items;
    int selected;
  } kCases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 1}, {12, 7}};
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.items);
    const std::vector<RadialMenuItem> items(row.items);
    Show(items);
    menu_.UpdateSelection(row.selected, items);

    const double middle = 360.0 * row.selected / row.items;
    const double half = 180.0 / row.items;
    for (const double bearing : {middle - half + 3, middle - half / 3, middle, middle + half - 3}) {
      EXPECT_TRUE(ShowsAt(bearing, 68, kHighlight));
      EXPECT_TRUE(ShowsAt(bearing, 189, kHighlight));
      EXPECT_TRUE(ShowsAt(bearing, 196, GameWindow::kBackground));
    }
    if (row.items == 1) continue;
    EXPECT_TRUE(ShowsAt(middle - half - 3, 180, kDisc));
    EXPECT_TRUE(ShowsAt(middle + half + 3, 180, kDisc));
  }
}

TEST_F(RadialMenuOverlayTest, DrawsTheTitleAndEachLabelInItsSector) {
  Show({{"", {}}, {"背包背包", {}}, {"", {}}, {"", {}}});
  EXPECT_TRUE(ShowsText({kCentre.x - 35, kCentre.y - 10, 70, 20}));
  EXPECT_TRUE(ShowsText({kCentre.x + 136 - 40, kCentre.y - 10, 80, 20}));
}

TEST_F(RadialMenuOverlayTest, OpacityLetsTheGameThrough) {
  Show({}, 0.3F);
  EXPECT_TRUE(ShowsAt(0, 150, Blend(kDisc, 178 / 255.0, GameWindow::kBackground)));
}

TEST_F(RadialMenuOverlayTest, DrawsOnlyWhenTheSelectionOfAnOpenMenuChanges) {
  const std::vector<RadialMenuItem> items(4);
  Show(items);
  menu_.UpdateSelection(-1, items);
  menu_.UpdateSelection(2, items);
  menu_.UpdateSelection(2, items);
  EXPECT_EQ(direct2d_.frames(), 2);
  EXPECT_TRUE(menu_.IsVisible());

  menu_.Hide();
  menu_.UpdateSelection(1, items);
  EXPECT_EQ(direct2d_.frames(), 2);
  EXPECT_FALSE(menu_.IsVisible());
  EXPECT_TRUE(ShowsAt(180, 150, GameWindow::kBackground));

  Show(items);
  EXPECT_TRUE(ShowsAt(180, 150, kDisc)) << "a menu opens with nothing selected";
}

TEST_F(RadialMenuOverlayTest, IsPlacedOverTheAnchorTheWindowInFrontOrTheMonitor) {
  LogCapture log;
  menu_.Show(game_.handle(), {}, "", 0.25F, "top_left", 0.3F);
  EXPECT_EQ(BoundsOf(Window()), (PixelRect{190, 120, 240, 240}));
  EXPECT_THAT(
      log.Take(),
      ElementsAre(HasSubstr("overlay=240, menuR=96, innerR=32, textR=68, fontMain=9.0"),
                  HasSubstr("960x540 → 覆盖尺寸: 240 位置: (190,120) pos=top_left opacity=0.30"),
                  "[DEBUG][RadialMenuOverlay] 覆盖窗口已显示: 0 个菜单项"));

  menu_.Show(nullptr, {}, "", 0.25F, "bottom_right", 0);
  EXPECT_EQ(BoundsOf(Window()), (PixelRect{850, 360, 240, 240}));
  EXPECT_THAT(log.Take(), Contains(HasSubstr("前台窗口(0x")));

  const HWND gone = GameWindow().handle();
  menu_.Show(gone, {}, "", 0.25F, "top_left", 0);
  EXPECT_EQ(BoundsOf(Window()), (PixelRect{490, 210, 300, 300}));
}

}  // namespace
}  // namespace cvn::test
