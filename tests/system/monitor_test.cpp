#include <gmock/gmock.h>

#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "api/corvane.h"
#include "support/eventually.h"
#include "support/pads/sony_models.h"
#include "support/pads/xbox_model.h"
#include "support/wine/virtual_pad.h"
#include "support/wine/wine_host.h"

namespace cvn::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

const std::string kXbox = R"({"stable_id":"xinput:0","type":"Xbox"})";
const std::string kSonyPattern = R"(\{"stable_id":"hid:054C:09CC:[^"#]+","type":"PS"\})";

class Monitor : public testing::Test {
 protected:
  Monitor() {
    host_.ForwardLog();
    host_.ForwardMonitorEvents();
  }

  void Start() {
    ASSERT_TRUE(host_.Call("CvnMonitorInit"));
    ASSERT_TRUE(host_.Call("CvnMonitorStart"));
  }

  RunState State() { return host_.Call<RunState>("CvnMonitorGetState"); }
  std::string Text(const char* name) { return host_.Call<std::string>(name); }
  std::vector<std::string> TakeLog() { return host_.Take(WineHost::kLog); }

  // The very next event, as its code, a blank and its text.
  std::string NextEvent() {
    const std::optional<WineHost::Event> event = host_.Await(WineHost::kMonitor, "");
    return event ? event->text : "(none)";
  }

  // Plugging and its event, which gives the device object.
  std::string Plug(std::optional<VirtualPad>& pad, std::unique_ptr<PadModel> model) {
    pad.emplace(std::move(model));
    const std::string event = NextEvent();
    EXPECT_THAT(event, testing::StartsWith("0 "));
    return event.substr(2);
  }

  // Nothing tells when the monitor has taken its first reading, which it does not report. So this
  // works a button until a change comes, and leaves the pad at rest with every event consumed.
  void AwaitPolling(VirtualPad& pad) {
    bool held = false;
    ASSERT_TRUE(Eventually([&] {
      pad.Hold((held = !held) ? kPadL : 0);
      return !host_.Take(WineHost::kMonitor).empty();
    }));
    pad.Hold(kPadR);
    ASSERT_TRUE(host_.Await(WineHost::kMonitor, R"("rb":1)"));
    pad.Release();
    ASSERT_EQ(NextEvent(), R"(2 {"rb":0})");
  }

  void Watch(const char* type, VirtualPad& pad) {
    ASSERT_TRUE(host_.Call("CvnMonitorSetActiveDeviceByType", type));
    AwaitPolling(pad);
  }

  WineHost host_;
  std::optional<VirtualPad> xbox_;
  std::optional<VirtualPad> sony_;
};

TEST_F(Monitor, ReportsTheInputOfTheChosenPad) {
  Start();
  EXPECT_EQ(Plug(xbox_, MakeXboxPad()), kXbox);
  const std::string sony = Plug(sony_, MakeDualShock4());
  EXPECT_THAT(sony, MatchesRegex(kSonyPattern));
  EXPECT_EQ(host_.Call<int>("CvnMonitorGetDeviceCount"), 2);
  EXPECT_EQ(Text("CvnMonitorGetDeviceList"), "[" + kXbox + "," + sony + "]");
  EXPECT_EQ(Text("CvnMonitorGetActiveDevice"), "{}");
  EXPECT_EQ(State(), kCvnPaused);

  const auto play = [&](VirtualPad& pad, VirtualPad& ignored) {
    ignored.Hold(kPadNorth);
    pad.Hold(kPadSouth);
    EXPECT_EQ(NextEvent(), R"(2 {"south":1})");
    pad.Set({.buttons = kPadUp | kPadZR, .left_x = 0.3F, .left_y = 1, .right_x = -1});
    EXPECT_EQ(NextEvent(),
              R"(2 {"dpad_up":1,"left_stick_y":1,"right_stick_x":-1,"rt":1,"south":0})");
  };
  Watch("xbox", *xbox_);
  EXPECT_EQ(State(), kCvnRunning);
  play(*xbox_, *sony_);

  Watch("PS", *sony_);
  EXPECT_EQ(Text("CvnMonitorGetActiveDevice"), sony);
  play(*sony_, *xbox_);
  EXPECT_TRUE(host_.Call("CvnMonitorShutdown"));
  EXPECT_THAT(host_.Take(WineHost::kMonitor), IsEmpty());
}

TEST_F(Monitor, WaitsForAPulledPadAndTakesItUpAgain) {
  Start();
  const std::string sony = Plug(sony_, MakeDualShock4());
  Watch("PS", *sony_);

  sony_->Pull();
  EXPECT_EQ(NextEvent(), "1 " + sony);
  EXPECT_EQ(State(), kCvnPaused);
  EXPECT_EQ(Text("CvnMonitorGetDeviceList"), "[]");
  EXPECT_THAT(TakeLog(),
              Contains("[INFO ][GamepadMonitor] 所有设备已断开，worker 自动暂停，等待新设备接入"));

  sony_->Plug();
  EXPECT_EQ(NextEvent(), "0 " + sony);
  EXPECT_EQ(State(), kCvnRunning);
  AwaitPolling(*sony_);
}

TEST_F(Monitor, WaitsWhenARescanFindsTheActivePadGone) {
  Start();
  Plug(xbox_, MakeXboxPad());
  Watch("Xbox", *xbox_);

  // In this order and so close together, the two are one arrival.
  sony_.emplace(MakeDualShock4());
  xbox_->Pull();
  EXPECT_TRUE(host_.Await(WineHost::kMonitor, "1 " + kXbox));
  EXPECT_EQ(State(), kCvnPaused);
  EXPECT_EQ(Text("CvnMonitorGetActiveDevice"), "{}");
}

TEST_F(Monitor, APauseSilencesInputAndReactivationButNotDeviceEvents) {
  Start();
  const std::string sony = Plug(sony_, MakeDualShock4());
  Watch("PS", *sony_);

  // The library is asked directly, to know that the press has arrived.
  ASSERT_TRUE(host_.Call("CvnMonitorPause"));
  EXPECT_EQ(State(), kCvnPaused);
  sony_->Hold(kPadEast);
  ASSERT_TRUE(Eventually([&] { return host_.Call<int>("PadGetButtons", 0) == kPadEast; }));
  ASSERT_TRUE(host_.Call("CvnMonitorResume"));
  EXPECT_EQ(State(), kCvnRunning);
  bool held = false;
  std::vector<std::string> events;
  ASSERT_TRUE(Eventually([&] {
    sony_->Hold(kPadEast | ((held = !held) ? kPadL : 0));
    return !(events = host_.Take(WineHost::kMonitor)).empty();
  }));
  EXPECT_THAT(events[0], MatchesRegex(R"(2 \{"lb":[01]\})"));

  ASSERT_TRUE(host_.Call("CvnMonitorPause"));
  sony_->Pull();
  EXPECT_TRUE(host_.Await(WineHost::kMonitor, "1 " + sony));
  sony_->Plug();
  EXPECT_EQ(NextEvent(), "0 " + sony);
  ASSERT_TRUE(host_.Call("CvnMonitorResume"));
  EXPECT_EQ(Text("CvnMonitorGetActiveDevice"), "{}");
  EXPECT_EQ(State(), kCvnPaused);
}

TEST_F(Monitor, AStartReportsOnlyWhatIsNewsAndWaitsForAChoice) {
  Start();
  Plug(xbox_, MakeXboxPad());
  const std::string sony = Plug(sony_, MakeDualShock4());
  Watch("Xbox", *xbox_);
  ASSERT_TRUE(host_.Call("CvnMonitorStop"));
  EXPECT_EQ(State(), kCvnStopped);

  sony_->Pull();
  ASSERT_TRUE(Eventually([&] { return !host_.Call("PadStillConnected", 0); }));
  ASSERT_TRUE(host_.Call("CvnMonitorStart"));
  EXPECT_THAT(host_.Take(WineHost::kMonitor), ElementsAre("1 " + sony));
  EXPECT_EQ(Text("CvnMonitorGetActiveDevice"), kXbox);
  EXPECT_EQ(State(), kCvnPaused);
  ASSERT_TRUE(host_.Call("CvnMonitorSetActiveDeviceById", "xinput:0"));
  AwaitPolling(*xbox_);

  ASSERT_TRUE(host_.Call("CvnMonitorShutdown"));
  Start();
  EXPECT_THAT(host_.Take(WineHost::kMonitor), ElementsAre("0 " + kXbox));
}

TEST_F(Monitor, EventsAreDroppedWithoutACallback) {
  Start();
  EXPECT_THAT(TakeLog(), Contains("[INFO ][CvnExports] 设置设备监听回调"));
  host_.Call<void>("CvnSetMonitorCallback", nullptr);
  sony_.emplace(MakeDualShock4());
  ASSERT_TRUE(Eventually([&] { return host_.Call<int>("CvnMonitorGetDeviceCount") == 1; }));
  ASSERT_TRUE(host_.Call("CvnMonitorStop"));
  EXPECT_THAT(host_.Take(WineHost::kMonitor), IsEmpty());
}

TEST_F(Monitor, RefusesCallsOutOfTurnAndBadArguments) {
  host_.Call<void>("CvnSetLogLevel", 2);
  const auto error = [](const char* text) { return std::string("[ERROR][CvnMonitor] ") + text; };
  const auto warning = [](const char* text) { return std::string("[WARN ][CvnMonitor] ") + text; };
  const auto refuses = [&](const char* name, const std::string& line, const auto& argument) {
    EXPECT_FALSE(host_.Call(name, argument)) << name;
    EXPECT_THAT(TakeLog(), ElementsAre(testing::StartsWith(line))) << name;
  };

  refuses("CvnMonitorShutdown", error("未初始化，无法销毁"), 0);
  refuses("CvnMonitorStart", error("未初始化，无法启动"), 0);
  refuses("CvnMonitorStop", error("未初始化，无法停止"), 0);
  refuses("CvnMonitorPause", error("未初始化，无法暂停"), 0);
  refuses("CvnMonitorResume", error("未初始化，无法恢复"), 0);
  refuses("CvnMonitorSetActiveDeviceByType", error("未初始化，无法设置活跃设备"), "PS");
  refuses("CvnMonitorSetActiveDeviceById", error("未初始化，无法设置活跃设备"), nullptr);
  EXPECT_EQ(State(), kCvnNotInitialised);
  EXPECT_EQ(host_.Call<int>("CvnMonitorGetDeviceCount"), -1);
  EXPECT_EQ(Text("CvnMonitorGetDeviceList"), "[]");
  EXPECT_EQ(Text("CvnMonitorGetActiveDevice"), "{}");
  EXPECT_THAT(TakeLog(),
              ElementsAre(error("未初始化，无法获取设备数量"), error("未初始化，无法获取设备列表"),
                          error("未初始化，无法获取活跃设备")));

  ASSERT_TRUE(host_.Call("CvnMonitorInit"));
  refuses("CvnMonitorInit", error("重复调用 CvnMonitorInit"), 0);
  refuses("CvnMonitorStop", warning("工作线程未在运行"), 0);
  refuses("CvnMonitorPause", warning("工作线程未在运行，无法暂停"), 0);
  refuses("CvnMonitorResume", warning("工作线程未在运行，无法恢复"), 0);

  ASSERT_TRUE(host_.Call("CvnMonitorStart"));
  refuses("CvnMonitorStart", warning("工作线程已在运行"), 0);
  const auto refuses_texts = [&](const char* name, const char* if_empty, const char* if_unknown) {
    refuses(name, error(if_empty), nullptr);
    refuses(name, error(if_empty), "");
    refuses(name, if_unknown, "\xFF%s%n");
    refuses(name, if_unknown, std::string(100'000, 'x'));
  };
  refuses_texts("CvnMonitorSetActiveDeviceByType", "设置活跃设备失败: device_type 为空",
                "[WARN ][DeviceManager] 按类型设置活跃设备失败: 列表中无匹配 \"");
  refuses_texts("CvnMonitorSetActiveDeviceById", "设置活跃设备失败: stable_id 为空",
                "[ERROR][DeviceManager] 设置活跃设备失败: id=\"");
}

TEST_F(Monitor, SurvivesCallsInAnyOrderFromSeveralThreads) {
  host_.Call<void>("CvnSetLogLevel", 3);
  Start();
  Plug(xbox_, MakeXboxPad());

  const auto call_at_random = [&](unsigned seed) {
    const std::vector<std::string> names = {"Start",         "Stop",
                                            "Pause",         "Resume",
                                            "GetDeviceList", "GetActiveDevice",
                                            "GetState",      "SetActiveDeviceByType"};
    std::mt19937 random(seed);
    for (int call = 0; call < 200; ++call) {
      EXPECT_NO_THROW(host_.Call<void>("CvnMonitor" + names[random() % names.size()], "Xbox"));
    }
  };
  {
    const std::jthread first(call_at_random, 1), second(call_at_random, 2);
    call_at_random(3);
  }
  EXPECT_THAT(TakeLog(), IsEmpty());

  host_.Call("CvnMonitorStop");
  ASSERT_TRUE(host_.Call("CvnMonitorStart"));
  Watch("Xbox", *xbox_);
}

TEST_F(Monitor, AHostMayUnloadAndExitWithoutShuttingDown) {
  Start();
  Plug(sony_, MakeDualShock4());
  Watch("PS", *sony_);

  host_.UnloadLibrary();
  sony_->Hold(kPadSouth);
  EXPECT_EQ(NextEvent(), R"(2 {"south":1})");
  EXPECT_TRUE(host_.Exit());
}

}  // namespace
}  // namespace cvn::test
