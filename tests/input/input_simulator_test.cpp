/*
 * Checks which events an InputSimulator passes to a fake desktop, which hands them back as text
 * with "+" for a press and "-" for a release. The fixture turns batching on, so events for
 * SendInput wait for Flush, whereas ReleaseAll and ReleaseHeldExcept send without one. TakeInput
 * empties the record, so consecutive expectations cover separate spans. Sending and remembering
 * both begin with Initialize, which also picks the backend.
 */
#include "input/input_simulator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/mouse_buttons.h"
#include "support/fake_desktop.h"
#include "support/log_capture.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;

class Simulator : public testing::Test {
 protected:
  Simulator() { simulator_.EnableBatching(); }

  void SendOneOfEach() {
    simulator_.KeyDown('W');
    simulator_.KeyUp('W');
    simulator_.MouseButtonDown(kMouseRightDown);
    simulator_.MouseButtonUp(kMouseRightUp);
    simulator_.MouseMove(3, -2);
    simulator_.MouseMoveAbsolute(640, 360);
    simulator_.MouseWheel(-120, /*horizontal=*/true);
  }

  // Must stay declared before simulator_, which is constructed from it: members are built in this
  // order and destroyed in reverse.
  FakeDesktop desktop_;
  InputSimulator simulator_{desktop_};
};

// "INJECTION" and "Auto" show that case does not matter, while the trailing space in "sendinput "
// makes the value unknown. That case logs a warning and then the line of the automatic choice.
TEST(BackendChoice, FollowsTheSettingAndFallsBackToSendInput) {
  const std::string info = "[INFO ][InputSimulator] 输入后端: ";
  const std::string warning = "[WARN ][InputSimulator] ";
  const struct {
    const char* setting;
    bool has_injection_service;
    const char* backend;
    std::vector<std::string> lines;
  } cases[] = {
      {"sendinput", true, "SendInput", {info + "SendInput（强制）"}},
      {"INJECTION", true, "WinRT Injection", {info + "WinRT Injection（强制）"}},
      {"injection", false, "SendInput", {warning + "WinRT Injection 不可用，回退到 SendInput"}},
      {"Auto", false, "SendInput", {info + "SendInput（WinRT 不可用，自动回退）"}},
      {"sendinput ",
       true,
       "WinRT Injection",
       {warning + "未知的 CVN_INPUT_BACKEND 值: \"sendinput \"，回退 kAuto",
        info + "WinRT Injection（自动选择）"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    FakeDesktop desktop;
    desktop.has_injection_service = c.has_injection_service;
    InputSimulator simulator(desktop);
    LogCapture log(kInfo);
    simulator.Initialize(c.setting);
    EXPECT_STREQ(simulator.BackendName(), c.backend);
    EXPECT_EQ(log.Take(), c.lines);
  }
}

TEST_F(Simulator, NeitherSendsNorRemembersUntilInitialised) {
  SendOneOfEach();
  simulator_.KeyDown('A');
  simulator_.MouseButtonDown(kMouseLeftDown);
  simulator_.ReleaseAll();
  EXPECT_FALSE(simulator_.IsInitialized());

  simulator_.Initialize();
  // Sends nothing only if the presses made before Initialize were not remembered as held.
  simulator_.ReleaseAll();
  EXPECT_TRUE(simulator_.IsInitialized());
  EXPECT_EQ(desktop_.TakeInput(), "");
}

TEST_F(Simulator, SendsEachTicksEventsTogetherLessTheEmptyOnes) {
  simulator_.Initialize();
  for (int tick = 0; tick < 2; ++tick) {
    // Key 0 and a wheel turn of 0 must leave no trace between the real events. The second tick
    // shows that Flush leaves nothing behind in the batch.
    simulator_.KeyDown(0);
    simulator_.KeyUp(0);
    simulator_.MouseWheel(0, /*horizontal=*/false);
    SendOneOfEach();
    EXPECT_EQ(desktop_.TakeInput(), "");
    simulator_.Flush();
    EXPECT_EQ(desktop_.TakeInput(),
              "+W -W +RButton -RButton moveby(3,-2) moveto(640,360) hwheel(-120)");
  }
}

TEST_F(Simulator, ReleasesWhatIsStillHeldOnceInTheOrderOfTheFirstPress) {
  simulator_.Initialize();
  // The repeated S keeps its first place, and one release ends the doubled D. This leaves S, W, A
  // held, and from the buttons below Middle, Left.
  for (const char key : {'S', 'W', 'A', 'D', 'S', 'D'}) simulator_.KeyDown(key);
  simulator_.KeyUp('D');
  for (const auto flag : {kMouseMiddleDown, kMouseLeftDown, kMouseRightDown, kMouseLeftDown}) {
    simulator_.MouseButtonDown(flag);
  }
  simulator_.MouseButtonUp(kMouseRightUp);
  simulator_.Flush();
  // Discards the presses, so that the checks below see the releases alone.
  desktop_.TakeInput();

  simulator_.ReleaseHeldExcept({'W', 'D'}, {kMouseMiddleDown});
  EXPECT_EQ(desktop_.TakeInput(), "-S -A -LButton");
  simulator_.ReleaseAll();
  EXPECT_EQ(desktop_.TakeInput(), "-W -MButton");
  simulator_.ReleaseAll();
  EXPECT_EQ(desktop_.TakeInput(), "");
}

TEST_F(Simulator, AReleaseDoesNotOvertakeAPressThatWaitsInTheBatch) {
  simulator_.Initialize();
  simulator_.KeyDown('W');
  simulator_.MouseButtonDown(kMouseLeftDown);
  // The presses are still in the batch here. A release sent ahead of them would leave W and the
  // button down after the Flush.
  simulator_.ReleaseAll();
  simulator_.Flush();
  EXPECT_EQ(desktop_.TakeInput(), "+W +LButton -W -LButton");
  EXPECT_EQ(desktop_.KeysDown(), "");
}

TEST_F(Simulator, ReleasesThroughSendInputWhatItInjected) {
  desktop_.has_injection_service = true;
  simulator_.Initialize("injection");
  simulator_.KeyDown('W');
  // There is no Flush before this check: an injected press does not wait in the batch.
  EXPECT_EQ(desktop_.KeysDown(), "W");
  simulator_.ReleaseAll();
  EXPECT_EQ(desktop_.TakeInput(), "injected:+W -W");
}

TEST_F(Simulator, LogsOneMoveInSixty) {
  simulator_.Initialize();
  LogCapture log;
  // Runs to move 179, so moves 60 and 120 are logged and the third line, due at 180, is not
  // reached.
  for (int move = 1; move < 180; ++move) simulator_.MouseMove(move, 0);
  EXPECT_THAT(log.Take(),
              ElementsAre("[DEBUG][InputSimulator] MouseMove dx=60, dy=0 (backend=SendInput)",
                          "[DEBUG][InputSimulator] MouseMove dx=120, dy=0 (backend=SendInput)"));
}

}  // namespace
}  // namespace cvn::test
