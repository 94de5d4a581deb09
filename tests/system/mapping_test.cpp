#include <string>

#include "support/pads/switch_models.h"
#include "support/pads/xbox_model.h"
#include "system/mapping_fixture.h"

namespace cvn::test {
namespace {

using testing::Contains;
using testing::Not;

const std::string kSouthHoldsW = SouthHolds("W");

std::string WithGeneral(const std::string& setting, const std::string& sets) {
  return "[general]\n" + setting + "\n" + sets;
}

using Mapping = MappingFixture;

TEST_F(Mapping, APadOfEachFamilyPressesAKey) {
  VirtualPad& xbox = StartMapping(kSouthHoldsW, MakeXboxPad(), "xbox");
  EXPECT_EQ(State(), kCvnRunning);
  ExpectSouthToPress(xbox, "W");

  VirtualPad& sony = Plug(MakeDualShock4());
  VirtualPad& nintendo = Plug(MakeProController());
  ASSERT_TRUE(host_.Call("CvnSetActiveDeviceByType", "PS"));
  ExpectSouthToPress(sony, "W");
  ASSERT_TRUE(host_.Call("CvnSetActiveDeviceByType", "Switch"));
  ExpectSouthToPress(nintendo, "W");
  ASSERT_TRUE(host_.Call("CvnSetActiveDeviceById", "xinput:0"));
  ExpectSouthToPress(xbox, "W");

  const std::string first = R"({"stable_id":"xinput:0","type":"Xbox"})";
  EXPECT_EQ(host_.Call<std::string>("CvnGetActiveDevice"), first);
  EXPECT_THAT(host_.Call<std::string>("CvnGetDeviceList"),
              testing::AllOf(testing::StartsWith("[" + first + R"(,{"stable_id":"hid:054C:09CC:)"),
                             testing::EndsWith(R"(","type":"SwitchPro"}])")));
}

// An Xbox pad, because a read of it fails once it is gone: nothing but the runtime's own release
// can bring the key up.
class HeldKey : public MappingFixture {
 protected:
  HeldKey() {
    pad_.Hold(kPadSouth);
    EXPECT_TRUE(GameGets("+W"));
    EXPECT_EQ(host_.KeysDown(), "W");
  }
  ~HeldKey() override {
    EXPECT_TRUE(Eventually([&] { return host_.KeysDown().empty(); }));
  }

  // The key state alone would not do: Wine may forget it when a window or the pointer moves.
  void ExpectKeyToBeUp() {
    EXPECT_EQ(host_.KeysDown(), "");
    EXPECT_TRUE(GameGets("-W"));
  }

  VirtualPad& pad_ = StartMapping(kSouthHoldsW, MakeXboxPad(), "Xbox");
};

TEST_F(HeldKey, IsUpWhenPauseReturns) {
  EXPECT_TRUE(host_.Call("CvnPause"));
  ExpectKeyToBeUp();
  EXPECT_EQ(State(), kCvnPaused);
}

TEST_F(HeldKey, IsUpWhenStopReturns) {
  EXPECT_TRUE(host_.Call("CvnStop"));
  ExpectKeyToBeUp();
  EXPECT_EQ(State(), kCvnStopped);
}

TEST_F(HeldKey, IsUpWhenShutdownReturns) {
  EXPECT_TRUE(host_.Call("CvnShutdown"));
  ExpectKeyToBeUp();
}

TEST_F(HeldKey, ComesUpWithAReload) {
  EXPECT_TRUE(Load(SouthHolds("E")));
  EXPECT_TRUE(GameGets("-W"));
  EXPECT_TRUE(GameGets("+E"));
  pad_.Release();
}

TEST_F(HeldKey, ComesUpWithAFailedReloadAndTheOldMappingGoesOn) {
  EXPECT_FALSE(Load("[[action_sets"));
  EXPECT_TRUE(GameGets("-W"));
  pad_.Release();
  EXPECT_TRUE(GameGets("-W"));
  ExpectSouthToPress(pad_, "W");
}

TEST_F(HeldKey, ComesUpWithAChangeOfPadEvenIfThatFails) {
  EXPECT_FALSE(host_.Call("CvnSetActiveDeviceById", "nothing"));
  ExpectKeyToBeUp();
}

TEST_F(HeldKey, ComesUpWithAChangeOfTarget) {
  EXPECT_TRUE(host_.Call("CvnSetTargetProcess", 0));
  ExpectKeyToBeUp();
}

TEST_F(HeldKey, ComesUpWhenThePadIsPulled) {
  pad_.Pull();
  EXPECT_TRUE(StateBecomes(kCvnPaused));
  ExpectKeyToBeUp();
  EXPECT_TRUE(Logs("[WARN ][CorvaneCore] Xbox 手柄已断开，等待重连..."));
}

TEST_F(HeldKey, ComesUpWhenAnArrivalHidesThePull) {
  pad_.Pull();
  pads_.emplace_back(MakeDualShock4());
  EXPECT_TRUE(StateBecomes(kCvnPaused));
  ExpectKeyToBeUp();
  EXPECT_TRUE(Logs("[WARN ][CorvaneCore] Xbox 手柄已断开，等待重连..."));
}

TEST_F(HeldKey, ComesUpWhenTheWindowCloses) {
  host_.CloseWindow();
  EXPECT_TRUE(StateBecomes(kCvnStopped));
  EXPECT_TRUE(Logs("[SendInputBackend] KeyUp: vk=0x0057"));
  EXPECT_EQ(host_.Call<unsigned>("CvnGetTargetProcess"), 0U);
  EXPECT_FALSE(host_.Call("CvnStop"));
}

TEST_F(Mapping, AHeldKeyComesUpWithTheFocusAndNothingIsSentUntilThatIsBack) {
  VirtualPad& pad = StartMapping(kSouthHoldsW + R"(
    [[action_sets.buttons]]
    source = "North"
    activators = [{ action = "E" }])");
  host_.OpenWindow("Other");
  host_.FocusWindow();
  pad.Hold(kPadSouth);
  ASSERT_TRUE(GameGets("+W"));

  host_.FocusWindow("Other");
  ASSERT_TRUE(Logs("[SendInputBackend] KeyUp: vk=0x0057"));
  ASSERT_TRUE(Logs("目标窗口失去焦点，释放所有按键"));
  pad.Hold(kPadNorth);
  ASSERT_TRUE(Eventually([&] { return host_.Call<int>("PadGetButtons", 0) == kPadNorth; }));
  host_.FocusWindow();
  EXPECT_TRUE(GameGets("+E"));
  EXPECT_THAT(host_.Take("Other"), Not(Contains("+E")));
}

TEST_F(Mapping, AHostMayUnloadAndExitWithoutShuttingDown) {
  VirtualPad& pad = StartMapping(WithGeneral("gamepad_overlay = true", kSouthHoldsW));
  ASSERT_TRUE(host_.Call("CvnMonitorInit"));
  ASSERT_TRUE(host_.Call("CvnMonitorStart"));
  // The game is another process, so that it is still there to see the key come up.
  WineHost game;
  game.OpenWindow();
  ASSERT_TRUE(host_.Call("CvnSetTargetProcess", game.ProcessId()));

  host_.UnloadLibrary();
  pad.Hold(kPadSouth);
  ASSERT_TRUE(game.Await(WineHost::kGame, "+W"));
  EXPECT_TRUE(host_.Exit());
  EXPECT_TRUE(game.Await(WineHost::kGame, "-W"));
}

TEST_F(Mapping, ComesBackWithItsPadOnlyWhenThatIsAlone) {
  VirtualPad& pad = StartMapping(kSouthHoldsW);
  pad.Pull();
  ASSERT_TRUE(StateBecomes(kCvnPaused));
  pad.Plug();
  ASSERT_TRUE(StateBecomes(kCvnRunning));
  ExpectSouthToPress(pad, "W");

  pad.Pull();
  ASSERT_TRUE(StateBecomes(kCvnPaused));
  Plug(MakeXboxPad());
  pad.Plug();
  ASSERT_TRUE(Eventually([&] { return DeviceCount() == 2; }));
  EXPECT_EQ(State(), kCvnPaused);
}

TEST_F(Mapping, WaitsForAPadThatLeftDuringAPause) {
  VirtualPad& pad = StartMapping(kSouthHoldsW);
  ASSERT_TRUE(host_.Call("CvnPause"));
  pad.Pull();
  ASSERT_TRUE(Eventually([&] { return DeviceCount() == 0; }));
  pad.Plug();
  ASSERT_TRUE(Eventually([&] { return DeviceCount() == 1; }));
  ASSERT_TRUE(host_.Call("CvnResume"));
  EXPECT_EQ(State(), kCvnPaused);

  ASSERT_TRUE(host_.Call("CvnSetActiveDeviceByType", "PS"));
  ExpectSouthToPress(pad, "W");
}

TEST_F(Mapping, ScenesSwitchSetsAndOutlastAReload) {
  const auto with_menu_key = [](const std::string& key) {
    return kSouthHoldsW + R"(
      [[action_sets]]
      name = "menu"
      trigger = "scene_recognition"
      trigger_scene = ["menu"]
      active_priority = 1
      buttons = [{ source = "South", activators = [{ action = ")" +
           key + R"(" }] }]
      [[game_notify_scene]]
      items = [{ id = 0, name = "world" }, { id = 5, name = "menu" }])";
  };
  VirtualPad& pad = StartMapping(with_menu_key("Enter"));
  ASSERT_TRUE(host_.Call("CvnOnSceneNotify", R"({"sceneType":5})"));
  ASSERT_TRUE(Logs(R"(操作集切换: "main" → "menu")"));
  ExpectSouthToPress(pad, "Enter");

  ASSERT_TRUE(Load(with_menu_key("Space")));
  ASSERT_TRUE(Logs(R"(操作集切换: "main" → "menu")"));
  ExpectSouthToPress(pad, "Space");

  ASSERT_TRUE(host_.Call("CvnOnSceneNotify", R"({"sceneType":0})"));
  ASSERT_TRUE(Logs(R"(操作集切换: "menu" → "main")"));
  ExpectSouthToPress(pad, "W");
}

// The key changes on every tick, so the pauses find it in every state.
TEST_F(Mapping, PausesAndResumesAWorkerThatNeverSleeps) {
  host_.Call<void>("CvnSetLogLevel", 2);
  VirtualPad& pad = StartMapping(WithGeneral("poll_interval = 0", R"(
    [[action_sets]]
    buttons = [{ source = "South", activators = [{ action = "W", turbo = true, turbo_interval = 0 }] }])"));
  pad.Hold(kPadSouth);
  for (int round = 0; round < 10; ++round) {
    ASSERT_TRUE(Eventually([&] { return host_.KeysDown() == "W"; }));
    ASSERT_TRUE(host_.Call("CvnPause"));
    ASSERT_EQ(host_.KeysDown(), "");
    ASSERT_TRUE(host_.Call("CvnResume"));
  }
}

TEST_F(Mapping, StartsAgainRightAfterItsWindowHasClosed) {
  VirtualPad& pad = StartMapping(kSouthHoldsW);
  for (int round = 0; round < 5; ++round) {
    // The worker's farewell takes a while, so the next window stands ready before it begins.
    const std::string title = "Game " + std::to_string(round);
    host_.OpenWindow(title);
    host_.CloseWindow(round == 0 ? "Game" : "Game " + std::to_string(round - 1));
    ASSERT_TRUE(Logs("目标窗口已关闭，映射自动停止"));
    ASSERT_TRUE(StateBecomes(kCvnStopped));
    Start();
    host_.FocusWindow(title);
    pad.Hold(kPadSouth);
    ASSERT_TRUE(host_.Await(title, "+W"));
    pad.Release();
    ASSERT_TRUE(host_.Await(title, "-W"));
  }
}

TEST_F(Mapping, NoPollIntervalHoldsUpAStop) {
  VirtualPad& pad = StartMapping(WithGeneral("poll_interval = -1", kSouthHoldsW));
  EXPECT_TRUE(Logs("(轮询间隔: 4 ms)"));
  ExpectSouthToPress(pad, "W");

  // The first tick after the reload presses the new key, and is the last one for weeks.
  pad.Hold(kPadSouth);
  ASSERT_TRUE(GameGets("+W"));
  ASSERT_TRUE(Load(WithGeneral("poll_interval = 2147483647", SouthHolds("E"))));
  ASSERT_TRUE(GameGets("+E"));
  EXPECT_TRUE(host_.Call("CvnStop"));
}

TEST_F(Mapping, RunsBesideTheMonitor) {
  VirtualPad& pad = StartMapping(kSouthHoldsW);
  host_.ForwardMonitorEvents();
  ASSERT_TRUE(host_.Call("CvnMonitorInit"));
  ASSERT_TRUE(host_.Call("CvnMonitorStart"));
  EXPECT_THAT(host_.Take(WineHost::kMonitor),
              testing::ElementsAre("0 " + host_.Call<std::string>("CvnGetActiveDevice")));

  ASSERT_TRUE(host_.Call("CvnMonitorSetActiveDeviceByType", "PS"));
  // Nothing tells when the monitor has taken its first reading, which it does not report.
  bool held = false;
  ASSERT_TRUE(Eventually([&] {
    pad.Hold((held = !held) ? kPadL : 0);
    return !host_.Take(WineHost::kMonitor).empty();
  }));
  pad.Hold(kPadSouth);
  EXPECT_TRUE(GameGets("+W"));
  EXPECT_TRUE(host_.Await(WineHost::kMonitor, R"("south":1})"));
  pad.Release();
  EXPECT_TRUE(GameGets("-W"));
  EXPECT_TRUE(host_.Await(WineHost::kMonitor, R"(2 {"south":0})"));
}

TEST_F(Mapping, OverlaysFollowTheMapping) {
  const std::string sets = kSouthHoldsW + R"(
    [[action_sets.radial_menus]]
    trigger = "LB"
    items = [{ label = "一", action = "1" }, { label = "二", action = "2" }])";
  const auto becomes = [&](const std::string& title, bool shown) {
    return Eventually([&] { return host_.IsShown(title) == shown; });
  };
  VirtualPad& pad = StartMapping(WithGeneral("gamepad_overlay = true", sets));
  EXPECT_TRUE(becomes("Gamepad Overlay", true));

  pad.Hold(kPadL);
  EXPECT_TRUE(becomes("RadialMenu", true));
  ASSERT_TRUE(host_.Call("CvnPause"));
  EXPECT_TRUE(becomes("RadialMenu", false));

  ASSERT_TRUE(Load(sets));
  EXPECT_FALSE(host_.IsShown("Gamepad Overlay"));

  host_.Take(WineHost::kLog);
  pad.Pull();
  EXPECT_TRUE(Logs(R"(显示 Toast: "PS 手柄已断开")"));
}

}  // namespace
}  // namespace cvn::test
