#include "overlay/layered_window.h"

#include <gmock/gmock.h>

#include <future>
#include <stdexcept>
#include <thread>

#include "common/message_pump_win32.h"
#include "overlay/gamepad_overlay.h"
#include "overlay/radial_menu_overlay.h"
#include "overlay/screen_probe.h"
#include "overlay/toast_overlay.h"
#include "support/log_capture.h"
#include "support/wine/game_window_win32.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const wchar_t* kOverlayClasses[] = {L"ToastOverlayClass", L"RadialMenuOverlayClass",
                                              L"TesselGamepadOverlay"};

struct AllOverlays {
  void ShowOver(HWND anchor) {
    ASSERT_TRUE(toast.Create() && menu.Create() && gamepad.Start(OverlayCorner::BottomRight));
    toast.Show(anchor, "提示", std::chrono::minutes(1));
    menu.Show(anchor, {}, "菜单", 0.3F, "center", 0);
    PumpMessages();
  }

  void Close() {
    toast.Destroy();
    menu.Destroy();
    gamepad.Stop();
  }

  ToastOverlay toast;
  RadialMenuOverlay menu;
  GamepadOverlay gamepad;
};

TEST(OverlayWindows, StayOnTopButLeaveTheGameItsFocusAndItsMouse) {
  const GameWindow game;
  AllOverlays overlays;
  overlays.ShowOver(game.handle());
  for (const wchar_t* class_name : kOverlayClasses) {
    SCOPED_TRACE(testing::PrintToString(class_name));
    const HWND window = WindowOfClass(class_name);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE), 0x080800A8);
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_POPUP);
    const PixelRect bounds = BoundsOf(window);
    EXPECT_EQ(WindowFromPoint({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2}),
              game.handle());
  }
  EXPECT_EQ(GetForegroundWindow(), game.handle());
  overlays.Close();
  EXPECT_EQ(GetForegroundWindow(), game.handle());
}

// The game's thread may be the host thread that is waiting for the mapping's lock.
TEST(OverlayWindows, NeverWaitForTheGamesThread) {
  std::promise<void> stalled;
  std::promise<void> released;
  const GameWindow game([&](const std::string& input) {
    if (input != "+MButton") return;
    stalled.set_value();
    released.get_future().wait();
  });
  PostMessageW(game.handle(), WM_MBUTTONDOWN, 0, 0);
  stalled.get_future().wait();

  AllOverlays overlays;
  overlays.ShowOver(game.handle());
  overlays.menu.Hide();
  overlays.Close();
  released.set_value();
}

TEST(OverlayWindows, ComeAndGoWithEachNewWorker) {
  const GameWindow game;
  AllOverlays overlays;
  for (int round = 0; round < 2; ++round) {
    std::thread([&] {
      overlays.ShowOver(game.handle());
      EXPECT_TRUE(ShowsText(BoundsOf(WindowOfClass(L"ToastOverlayClass"))));
      overlays.Close();
      for (const wchar_t* class_name : kOverlayClasses) EXPECT_FALSE(WindowOfClass(class_name));
    }).join();
    EXPECT_FALSE(overlays.menu.IsVisible());
    WNDCLASSW unused;
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), L"ToastOverlayClass", &unused));
  }
}

TEST(LayeredWindow, KeepsAnExceptionInAndForgetsAWindowThatWasClosed) {
  LayeredWindow window("Tag", [](UINT message, WPARAM) {
    if (message == WM_APP) throw std::runtime_error("oops");
    return false;
  });
  ASSERT_TRUE(LayeredWindow::RegisterWindowClass(L"Thrower"));
  ASSERT_TRUE(window.Create(L"Thrower", L"", {1, 1}));

  const LogCapture log;
  window.Post(WM_APP);
  window.Post(WM_CLOSE);
  PumpMessages();
  EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("oops")));
  EXPECT_FALSE(window.handle());
}

}  // namespace
}  // namespace cvn::test
