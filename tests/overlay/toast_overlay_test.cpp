#include "overlay/toast_overlay.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>

#include "common/message_pump_win32.h"
#include "overlay/direct2d_spy.h"
#include "overlay/screen_probe.h"
#include "support/eventually.h"
#include "support/log_capture.h"
#include "support/wine/game_window_win32.h"

namespace cvn::test {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kMiddle = 640;  // Of the game's client area, and of the screen.

std::string Repeat(std::string_view text, int count) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

class ToastOverlayTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(toast_.Create());
    EXPECT_THAT(log_.Take(), ElementsAre("[INFO ][ToastOverlay] Toast 覆盖窗口初始化完成"));
  }

  static HWND Window() { return WindowOfClass(L"ToastOverlayClass"); }

  // Returns the text as it was shown, or nothing.
  std::string Show(HWND anchor, std::string_view text) {
    toast_.Show(anchor, text, 1min);
    PumpMessages();
    for (const std::string& line : log_.Take()) {
      const std::size_t start = line.find('"') + 1;
      if (start > 0) return line.substr(start, line.rfind('"') - start);
    }
    return "";
  }

  const GameWindow game_;
  Direct2DSpy direct2d_;
  LogCapture log_;
  ToastOverlay toast_;
};

TEST_F(ToastOverlayTest, ShowsItsTextOnADarkPlateNearTheTopOfTheGame) {
  std::thread([&] { toast_.Show(game_.handle(), "已切换: 战斗", 1min); }).join();
  PumpMessages();

  const PixelRect toast = BoundsOf(Window());
  EXPECT_NEAR(toast.x + toast.width / 2, kMiddle, 1);
  EXPECT_EQ(toast.y, GameWindow::kClientArea.top + 30);
  EXPECT_TRUE(ShowsText({toast.x + 32, toast.y + 16, toast.width - 64, toast.height - 32}));
  EXPECT_TRUE(ShowsColour(toast.x + 16, toast.y + toast.height / 2,
                          Blend(RGB(26, 26, 26), 180 / 255.0, GameWindow::kBackground)));
  EXPECT_TRUE(ShowsColour(toast.x + 1, toast.y + 1, GameWindow::kBackground));
  EXPECT_THAT(log_.Take(), ElementsAre("[DEBUG][ToastOverlay] 显示 Toast: \"已切换: 战斗\" (" +
                                       std::to_string(toast.width) + 'x' +
                                       std::to_string(toast.height) + ") 持续 60000ms"));
}

TEST_F(ToastOverlayTest, TheLastRequestDecidesTheTextAndTheTime) {
  Show(game_.handle(), "for a minute");
  toast_.Show(game_.handle(), "overtaken", 1min);
  toast_.Show(game_.handle(), "brief", 50ms);
  EXPECT_TRUE(Eventually([] {
    PumpMessages();
    return !IsWindowVisible(Window());
  }));
  EXPECT_THAT(log_.Take(), ElementsAre(HasSubstr("brief"), HasSubstr("brief"),
                                       "[DEBUG][ToastOverlay] Toast 自动隐藏"));
  EXPECT_TRUE(ShowsColour(kMiddle, GameWindow::kClientArea.top + 35, GameWindow::kBackground));
}

TEST_F(ToastOverlayTest, ALongTextIsCutToFourFifthsOfTheClientArea) {
  // Each of these is 28 pixels wide: 26 and the dots stay under 768.
  EXPECT_EQ(Show(game_.handle(), Repeat("长", 20'000)), Repeat("长", 26) + "...");
  EXPECT_LE(BoundsOf(Window()).width, 768 + 64);
  EXPECT_THAT(Show(game_.handle(), Repeat("🎮", 500)),
              AllOf(testing::EndsWith("🎮..."), testing::Not(HasSubstr("\uFFFD"))));
}

TEST_F(ToastOverlayTest, CopesWithOddTextsAndAnchors) {
  EXPECT_EQ(Show(game_.handle(), ""), "");
  EXPECT_FALSE(IsWindowVisible(Window()));
  EXPECT_EQ(Show(game_.handle(), "a\xFFz"), "a\uFFFDz");

  EXPECT_EQ(Show(nullptr, "over the window in front"), "over the window in front");
  EXPECT_EQ(BoundsOf(Window()).y, GameWindow::kClientArea.top + 30);

  const HWND empty = CreateWindowW(L"Static", L"", WS_POPUP, 300, 200, 0, 0, {}, {}, {}, {});
  EXPECT_NE(Show(empty, Repeat("长", 20'000)), "");
  EXPECT_EQ(Show(empty, "nothing fits"), "nothing fits");
  EXPECT_EQ(BoundsOf(Window()).y, 230);

  DestroyWindow(empty);
  EXPECT_EQ(Show(empty, Repeat("长", 40)), Repeat("长", 27) + "...");
  const PixelRect toast = BoundsOf(Window());
  EXPECT_NEAR(toast.x + toast.width / 2, kMiddle, 1);
  EXPECT_EQ(toast.y, 30);
}

TEST_F(ToastOverlayTest, ReplacesALostDeviceOrFallsSilent) {
  for (const HRESULT lost : {static_cast<HRESULT>(D2DERR_RECREATE_TARGET),
                             DXGI_ERROR_DEVICE_REMOVED, DXGI_ERROR_DEVICE_RESET}) {
    const int targets = direct2d_.targets_made();
    direct2d_.FailNextFrame(lost);
    Show(game_.handle(), "lost");
    EXPECT_EQ(direct2d_.targets_made(), targets + 1);
  }
  EXPECT_EQ(Show(game_.handle(), "back"), "back");

  direct2d_.FailNextFrame(DXGI_ERROR_DEVICE_REMOVED);
  direct2d_.RefuseTargets(true);
  Show(game_.handle(), "lost for good");
  EXPECT_EQ(Show(game_.handle(), "unseen"), "");
}

TEST_F(ToastOverlayTest, AFailedSetUpLeavesNoWindowAndDropsRequests) {
  toast_.Destroy();
  direct2d_.RefuseTargets(true);
  EXPECT_FALSE(toast_.Create());
  EXPECT_THAT(log_.Take(),
              ElementsAre("[DEBUG][ToastOverlay] Toast 覆盖窗口已销毁",
                          "[ERROR][ToastOverlay] 创建 DCRenderTarget 失败: hr=0x8007000E",
                          "[ERROR][ToastOverlay] 创建 D2D 渲染资源失败"));
  EXPECT_FALSE(Window());
  EXPECT_EQ(Show(game_.handle(), "dropped"), "");
}

}  // namespace
}  // namespace cvn::test
