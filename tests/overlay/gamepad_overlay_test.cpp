#include "overlay/gamepad_overlay.h"

#include <gmock/gmock.h>

#include "mapping/display_snapshot.h"
#include "overlay/direct2d_spy.h"
#include "overlay/screen_probe.h"
#include "support/eventually.h"
#include "support/log_capture.h"
#include "support/wine/game_window_win32.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;

constexpr COLORREF kIdle = RGB(64, 64, 64);
constexpr COLORREF kGreen = RGB(0, 204, 51);
constexpr COLORREF kBlue = RGB(0, 153, 255);
constexpr COLORREF kCap = RGB(230, 230, 230);
constexpr COLORREF kWell = RGB(51, 51, 51);

constexpr POINT kSouth = {209, 142};

// The point is in design units, which on this screen are pixels.
testing::AssertionResult PictureShows(POINT point, COLORREF colour) {
  constexpr POINT kOrigin = {30, 28};
  return ShowsColour(kOrigin.x + point.x, kOrigin.y + point.y, colour);
}

class GamepadOverlayTest : public testing::Test {
 protected:
  void SetUp() override {
    SetWindowPos(game_.handle(), nullptr, -50, -50, 500, 500, SWP_NOZORDER);
    g_display_snapshot.Publish({});
    overlay_.SetAlpha(300);
    ASSERT_TRUE(overlay_.Start(OverlayCorner::TopLeft));
    ASSERT_TRUE(PictureShows(kSouth, kIdle));
  }

  static HWND Window() { return WindowOfClass(L"TesselGamepadOverlay"); }

  // Publishes a state, and has the overlay refresh before this returns.
  static void Tick(const GamepadState& state) {
    g_display_snapshot.Publish(state);
    SendMessageW(Window(), WM_TIMER, 1001, 0);
  }

  const GameWindow game_;
  Direct2DSpy direct2d_;
  GamepadOverlay overlay_;
};

TEST_F(GamepadOverlayTest, EachButtonLightsUpInItsPlace) {
  const struct {
    std::uint32_t button;
    POINT place;
    COLORREF pressed;
    COLORREF idle = kIdle;
  } kCases[] = {
      {GamepadButton::South, kSouth, kGreen},
      {GamepadButton::East, {224, 127}, RGB(230, 26, 26)},
      {GamepadButton::West, {194, 127}, RGB(0, 102, 230)},
      {GamepadButton::North, {209, 112}, RGB(230, 204, 0)},
      {GamepadButton::DPadUp, {121, 151}, kBlue},
      {GamepadButton::DPadDown, {121, 175}, kBlue},
      {GamepadButton::DPadLeft, {109, 163}, kBlue},
      {GamepadButton::DPadRight, {133, 163}, kBlue},
      {GamepadButton::LB, {94, 82}, kGreen},
      {GamepadButton::RB, {206, 82}, kGreen},
      {GamepadButton::Home, {150, 106}, kGreen},
      {GamepadButton::Start, {165, 126}, kGreen},
      {GamepadButton::Back, {133, 126}, kGreen},
      {GamepadButton::Capture, {150, 138}, kGreen},
      {GamepadButton::L3, {94, 127}, kGreen, kCap},
      {GamepadButton::R3, {181, 163}, kGreen, kCap},
  };
  for (const auto& row : kCases) {
    EXPECT_TRUE(PictureShows(row.place, row.idle));
    g_display_snapshot.Publish({.buttons = row.button});
    EXPECT_TRUE(PictureShows(row.place, row.pressed));
  }
}

TEST_F(GamepadOverlayTest, TheCapsFollowTheSticksAndTheTriggersFill) {
  g_display_snapshot.Publish({.left_y = 1, .right_x = 1, .left_trigger = 0.5F});
  EXPECT_TRUE(PictureShows({94, 114}, kCap));
  EXPECT_TRUE(PictureShows({94, 135}, kWell));
  EXPECT_TRUE(PictureShows({193, 163}, kCap));
  EXPECT_TRUE(PictureShows({173, 163}, kWell));
  EXPECT_TRUE(PictureShows({93, 55}, Blend(RGB(255, 128, 0), 0.5, GameWindow::kBackground)));
  EXPECT_TRUE(PictureShows({208, 55}, GameWindow::kBackground));
}

TEST_F(GamepadOverlayTest, DrawsOnlyWhenSomethingVisibleHasChanged) {
  Tick({});
  Tick({.source_id = 3, .buttons = GamepadButton::LT, .left_trigger = 0.01F, .gyro_x = 90});
  EXPECT_EQ(direct2d_.frames(), 1);

  overlay_.SetAlpha(128);
  EXPECT_TRUE(PictureShows({94, 127}, Blend(kCap, 128 / 255.0, GameWindow::kBackground)));
  for (const int invisible : {0, -1}) {
    overlay_.SetAlpha(invisible);
    Tick({});
    EXPECT_EQ(direct2d_.frames(), 3);
  }
}

TEST_F(GamepadOverlayTest, CatchesUpAfterAFailedFrameOrALostDevice) {
  direct2d_.FailNextFrame(E_FAIL);
  g_display_snapshot.Publish({.buttons = GamepadButton::South});
  EXPECT_TRUE(PictureShows(kSouth, kGreen));
  EXPECT_EQ(direct2d_.targets_made(), 1);

  direct2d_.FailNextFrame(DXGI_ERROR_DEVICE_REMOVED);
  g_display_snapshot.Publish({});
  EXPECT_TRUE(PictureShows(kSouth, kIdle));
  EXPECT_EQ(direct2d_.targets_made(), 2);
}

TEST_F(GamepadOverlayTest, MovesOnlyWhenStartedAfresh) {
  EXPECT_TRUE(overlay_.Start(OverlayCorner::BottomRight));
  EXPECT_EQ(BoundsOf(Window()), (PixelRect{20, 20, 320, 266}));

  PostMessageW(Window(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(Eventually([&] { return !overlay_.IsRunning(); }));
  EXPECT_TRUE(overlay_.Start(OverlayCorner::BottomRight));
  EXPECT_EQ(BoundsOf(Window()), (PixelRect{940, 434, 320, 266}));
}

TEST_F(GamepadOverlayTest, StartsAgainAfterAFailedStartWithThePictureItHad) {
  Tick({.buttons = GamepadButton::South});
  overlay_.Stop();
  EXPECT_TRUE(PictureShows(kSouth, GameWindow::kBackground));

  const LogCapture log;
  direct2d_.RefuseTargets(true);
  EXPECT_FALSE(overlay_.Start(OverlayCorner::TopLeft));
  overlay_.Stop();
  EXPECT_THAT(
      log.lines(),
      ElementsAre(
          "[INFO ][GamepadOverlay] 覆盖窗口尺寸: 320x266, 缩放: 1.00, 边距: 20 (屏幕: 1280x720)",
          "[ERROR][GamepadOverlay] 创建 D2D 渲染资源失败"));

  direct2d_.RefuseTargets(false);
  EXPECT_TRUE(overlay_.Start(OverlayCorner::TopLeft));
  EXPECT_TRUE(PictureShows(kSouth, kGreen));
}

}  // namespace
}  // namespace cvn::test
