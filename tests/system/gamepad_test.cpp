#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <memory>
#include <span>
#include <string>

#include "support/eventually.h"
#include "support/pads/sony_models.h"
#include "support/pads/switch_models.h"
#include "support/wine/virtual_pad.h"
#include "support/wine/wine_host.h"

namespace cvn::test {
namespace {

struct Product {
  const char* name;
  std::unique_ptr<PadModel> (*make)(Link);
  Link link;
  int type;
  std::size_t output_offset;  // Of the red light on a Sony pad, of the player lights on the others.
};

const Product kProducts[] = {
    {"DualShock4", MakeDualShock4, Link::kBluetooth, DualShock4, 8},
    {"DualSense", MakeDualSense, Link::kUsb, DualSense, 45},
    {"ProController", MakeProController, Link::kUsb, ProController, 19},
    {"JoyCon", MakeLeftJoyCon, Link::kBluetooth, JoyConLeft, 11},
};

// Programs hear of a new pad a little after it is plugged in.
[[nodiscard]] bool Connect(WineHost& host) {
  return Eventually([&] { return host.Call<int>("PadConnectDevices") == 1; });
}

[[nodiscard]] bool Shows(WineHost& host, int buttons) {
  return Eventually([&] { return host.Call<int>("PadGetButtons", 0) == buttons; });
}

class PadExports : public testing::TestWithParam<Product> {};

INSTANTIATE_TEST_SUITE_P(, PadExports, testing::ValuesIn(kProducts),
                         [](const auto& test) { return test.param.name; });

TEST_P(PadExports, ConnectReadLightAndLoseAPad) {
  const Product& product = GetParam();
  WineHost host;
  VirtualPad pad(product.make(product.link));
  ASSERT_TRUE(Connect(host));
  std::array handles = {-1, -1};
  ASSERT_EQ(host.Call<int>("PadGetConnectedDeviceHandles", std::span(handles), 2), 1);
  ASSERT_EQ(handles[0], 0);
  EXPECT_EQ(host.Call<int>("PadGetControllerType", 0), product.type);
  EXPECT_TRUE(host.Await(WineHost::kConsole, "\tstarting new thread"));
  EXPECT_TRUE(host.Await(WineHost::kDebugger, " ms (devices=1)"));

  pad.Set({.buttons = kPadL | kPadUp, .left_x = -1, .gyro = {0, 90, 0}});
  ASSERT_TRUE(Shows(host, kPadL | kPadUp));
  EXPECT_EQ(host.Call<PadSimpleState>("PadGetSimpleState", 0).stickLX, -1);
  EXPECT_NEAR(host.Call<PadImuState>("PadGetIMUState", 0).gyroY, 90, 0.1F);

  host.Call<void>("PadSetLightColour", 0, 0x090000);
  host.Call<void>("PadSetPlayerNumber", 0, 0x09);
  EXPECT_TRUE(Eventually([&] {
    const std::vector<Bytes> output = pad.TakeOutput();
    return !output.empty() && output.back().at(product.output_offset) == 0x09;
  }));

  pad.Pull();
  EXPECT_TRUE(Eventually([&] { return !host.Call("PadStillConnected", 0); }));
  EXPECT_TRUE(host.Exit());
}

TEST(PadLifetime, AHostMayReconnectAtOnceAndUnloadAtOnce) {
  WineHost host;
  VirtualPad pad(MakeProController());
  ASSERT_TRUE(Connect(host));
  for (const int button : {kPadSouth, kPadEast, kPadWest}) {
    host.Call<void>("PadDisconnectAndDisposeAll");
    ASSERT_EQ(host.Call<int>("PadConnectDevices"), 1);
    pad.Hold(button);
    EXPECT_TRUE(Shows(host, button));
  }

  // The pad has stopped reporting, so its thread is still in a read after the unloading.
  host.Take(WineHost::kConsole);
  host.Call<void>("PadDisconnectAndDisposeAll");
  host.UnloadLibrary();
  EXPECT_TRUE(host.Await(WineHost::kConsole, "deleting jc"));
  EXPECT_TRUE(host.Exit());
}

// Sends no report unless a button is held.
class DozingPad final : public PadModel {
 public:
  HidIdentity identity() const override { return awake_->identity(); }
  std::chrono::milliseconds period() const override { return awake_->period(); }
  Bytes InputReport(const PadInput& input) override {
    return input.buttons ? awake_->InputReport(input) : Bytes{};
  }

 private:
  const std::unique_ptr<PadModel> awake_ = MakeDualSense();
};

TEST(PadLifetime, APadThatWasSilentDuringItsSetUpIsRead) {
  WineHost host;
  VirtualPad pad(std::make_unique<DozingPad>());
  ASSERT_TRUE(Connect(host));
  pad.Hold(kPadSouth);
  EXPECT_TRUE(Shows(host, kPadSouth));
  EXPECT_TRUE(host.Exit());
}

TEST(PadLifetime, AHostMayExitWithAPadConnected) {
  WineHost host;
  const VirtualPad pad(MakeDualShock4());
  ASSERT_TRUE(Connect(host));
  EXPECT_TRUE(host.Exit());
}

}  // namespace
}  // namespace cvn::test
