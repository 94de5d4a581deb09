#pragma once

#include <gmock/gmock.h>

#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "api/corvane.h"
#include "support/eventually.h"
#include "support/pads/sony_models.h"
#include "support/temp_file.h"
#include "support/wine/virtual_pad.h"
#include "support/wine/wine_host.h"

namespace cvn::test {

// A default set in which South holds `key`. What follows it belongs to that set.
inline std::string SouthHolds(const std::string& key) {
  return R"(
    [[action_sets]]
    name = "main"
    [[action_sets.buttons]]
    source = "South"
    activators = [{ action = ")" +
         key + "\" }]\n";
}

// An initialised host whose game window has the focus.
class MappingFixture : public testing::Test {
 protected:
  MappingFixture() {
    host_.OpenWindow();
    host_.ForwardLog();
    EXPECT_TRUE(host_.Call("CvnInit"));
  }
  // Killing the host would leave its keys down for the next test. It shuts down first, because Wine
  // now and then hangs in ending a process whose threads are busy.
  ~MappingFixture() override {
    if (!host_.HasExited()) host_.Call("CvnShutdown");
    EXPECT_TRUE(host_.Exit());
  }

  [[nodiscard]] bool Load(std::string_view toml) {
    file_.Write(toml);
    return host_.Call("CvnLoadConfig", WindowsPath(file_.path()));
  }

  // Returns once the library lists the new pad.
  VirtualPad& Plug(std::unique_ptr<PadModel> model) {
    const int count = DeviceCount();
    pads_.emplace_back(std::move(model));
    EXPECT_TRUE(Eventually([&] { return DeviceCount() == count + 1; }));
    return pads_.back();
  }

  void Start() {
    EXPECT_TRUE(host_.Call("CvnSetTargetProcess", host_.ProcessId()));
    EXPECT_TRUE(host_.Call("CvnStart"));
  }

  VirtualPad& StartMapping(std::string_view toml,
                           std::unique_ptr<PadModel> model = MakeDualShock4(),
                           const std::string& type = "PS") {
    VirtualPad& pad = Plug(std::move(model));
    EXPECT_TRUE(Load(toml));
    EXPECT_TRUE(host_.Call("CvnSetActiveDeviceByType", type));
    Start();
    return pad;
  }

  // Presses and releases South, and expects the game to see `key` do the same.
  void ExpectSouthToPress(VirtualPad& pad, const std::string& key) {
    pad.Hold(kPadSouth);
    EXPECT_TRUE(GameGets("+" + key));
    pad.Release();
    EXPECT_TRUE(GameGets("-" + key));
  }

  int DeviceCount() { return host_.Call<int>("CvnGetDeviceCount"); }
  RunState State() { return host_.Call<RunState>("CvnGetState"); }

  [[nodiscard]] bool StateBecomes(RunState state) {
    return Eventually([&] { return State() == state; });
  }
  [[nodiscard]] bool GameGets(std::string_view input) {
    return host_.Await(WineHost::kGame, input).has_value();
  }
  [[nodiscard]] bool Logs(std::string_view part) {
    return host_.Await(WineHost::kLog, part).has_value();
  }

  const TempFile file_{"", "-映射.toml"};
  std::list<VirtualPad> pads_;
  WineHost host_;
};

}  // namespace cvn::test
