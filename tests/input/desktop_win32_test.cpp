#include "input/desktop_win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "config/key_utils.h"
#include "config/mouse_buttons.h"
#include "input/input_simulator.h"
#include "support/eventually.h"
#include "support/log_capture.h"
#include "support/wine/game_window_win32.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Optional;

constexpr RECT kArea = GameWindow::kClientArea;

class RealInput : public testing::Test {
 protected:
  RealInput() {
    simulator_.EnableBatching();
    simulator_.Initialize("sendinput");
  }

  // Waits for the window to have got `expected`, and nothing else, since the last call. Pointer
  // moves are left out, because the system adds some of its own.
  void ExpectInput(const std::string& expected) {
    EXPECT_TRUE(Eventually([&] {
      const std::lock_guard lock(mutex_);
      return input_.size() >= expected.size();
    }));
    const std::lock_guard lock(mutex_);
    EXPECT_EQ(input_, expected);
    input_.clear();
  }

  bool HasSeen(const std::string& move) {
    const std::lock_guard lock(mutex_);
    return moves_.contains(move);
  }

  std::mutex mutex_;  // Guards the two records below.
  std::string input_;
  std::set<std::string> moves_;
  GameWindow window_{[this](const std::string& input) {
    const std::lock_guard lock(mutex_);
    if (input.starts_with("move")) {
      moves_.insert(input);
    } else {
      input_ += (input_.empty() ? "" : " ") + input;
    }
  }};
  Win32Desktop desktop_;
  InputSimulator simulator_{desktop_};
};

// The window goes by the scan code and the extended flag, which tell Up from the number pad's 8.
TEST_F(RealInput, KeysArriveAsThemselves) {
  for (const std::string name :
       {"W",      "7",      "F12",    "Space",  "Enter", "Escape", "Tab",    "Backspace",
        "LShift", "RShift", "LCtrl",  "RCtrl",  "LAlt",  "RAlt",   "Up",     "Down",
        "Left",   "Right",  "Insert", "Delete", "Home",  "End",    "PageUp", "PageDown"}) {
    simulator_.KeyDown(KeyUtils::ParseKeyName(name));
    simulator_.KeyUp(KeyUtils::ParseKeyName(name));
    simulator_.Flush();
    ExpectInput("+" + name + " -" + name);
  }
}

TEST_F(RealInput, TheMouseMovesClicksAndScrollsAndAllIsReleased) {
  // Tried again, because the system reports the old position once more as a new window appears.
  // The point is one that survives the rounding, and the step too small to be accelerated.
  EXPECT_TRUE(Eventually([&] {
    simulator_.MouseMoveAbsolute(kArea.left + 160, kArea.top + 90);
    simulator_.MouseMove(3, -2);
    simulator_.Flush();
    return HasSeen("move(163,88)");
  }));

  simulator_.MouseWheel(-120, /*horizontal=*/false);
  simulator_.MouseWheel(120, /*horizontal=*/true);
  simulator_.MouseButtonDown(kMouseRightDown);
  simulator_.KeyDown(VK_UP);
  simulator_.ReleaseAll();
  ExpectInput("wheel(-120) hwheel(120) +RButton +Up -Up -RButton");
}

// Wine has no injection service.
TEST_F(RealInput, FallsBackFromInjectionToSendInput) {
  LogCapture log(kWarn);
  std::thread([&] { simulator_.Initialize("injection"); }).join();
  EXPECT_THAT(
      log.Take(),
      ElementsAre("[WARN ][WinRTInjectionBackend] InputInjector 初始化失败 (HRESULT=0x80040154)",
                  "[WARN ][InputSimulator] WinRT Injection 不可用，回退到 SendInput"));
  simulator_.KeyDown('W');
  simulator_.KeyUp('W');
  simulator_.Flush();
  ExpectInput("+W -W");
}

TEST(Win32Desktop, MeasuresAWindowUntilItCloses) {
  const Win32Desktop desktop;
  WindowHandle handle = nullptr;
  {
    const GameWindow window;
    handle = window.handle();
    EXPECT_TRUE(desktop.WindowExists(handle));
    EXPECT_THAT(desktop.ClientSizeOf(handle),
                Optional(FieldsAre(kArea.right - kArea.left, kArea.bottom - kArea.top)));
    EXPECT_THAT(desktop.ToScreen(handle, {5, 7}),
                Optional(FieldsAre(kArea.left + 5, kArea.top + 7)));
  }
  EXPECT_FALSE(desktop.WindowExists(handle));
  EXPECT_FALSE(desktop.ClientSizeOf(handle));
  EXPECT_FALSE(desktop.ToScreen(handle, {}));
}

TEST(Win32Desktop, SeesTheCursorHidden) {
  const Win32Desktop desktop;
  const GameWindow window;
  // It is the foreground thread that shows or hides the cursor.
  const DWORD game_thread = GetWindowThreadProcessId(window.handle(), nullptr);
  ASSERT_TRUE(AttachThreadInput(GetCurrentThreadId(), game_thread, TRUE));
  ShowCursor(FALSE);
  EXPECT_FALSE(desktop.IsCursorVisible());
  ShowCursor(TRUE);
  EXPECT_TRUE(desktop.IsCursorVisible());
  AttachThreadInput(GetCurrentThreadId(), game_thread, FALSE);
}

}  // namespace
}  // namespace cvn::test
