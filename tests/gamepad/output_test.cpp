// Real controllers depend on every byte here.
#include "gamepad/pad_driver.h"
#include "gamepad/pad_test.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each part is given as an offset and the bytes that start there, within a report of the length
// named first.
const Bytes kDualShock4UsbSetUp = Report(31, {{0, {0x05, 0xF7, 0x04}}});
const Bytes kDualShock4BluetoothSetUp = Report(78, {{0, {0x15, 0xC1, 0xA0, 0xF7, 0x04}}});

// Builds the 12 bytes of a subcommand, or 20 on USB, where 8 bytes are put in front. Neither
// length is 22, by which WithoutFlashReads knows a flash request.
Bytes Subcommand(Link link, std::uint8_t packet, std::uint8_t subcommand, std::uint8_t argument) {
  Bytes report = {0x01, packet, 0, 0x01, 0x40, 0x40, 0, 0x01, 0x40, 0x40, subcommand, argument};
  if (link == Link::kUsb) report.insert(report.begin(), {0x80, 0x92, 0x00, 0x31, 0, 0, 0, 0});
  return report;
}

// Checks the requests for flash memory among `output`, and returns the other reports.
std::vector<Bytes> WithoutFlashReads(const std::vector<Bytes>& output) {
  std::vector<Bytes> others;
  std::vector<Bytes> blocks;
  // The flash requests are expected to count their packets from 0, apart from the other
  // subcommands, which the tests below expect to start at 1.
  std::uint8_t packet = 0;
  for (const Bytes& report : output) {
    if (report.size() != 22) {
      others.push_back(report);
      continue;
    }
    // Bytes 13 and 14 are written as 0 instead of being copied, so a request with anything else
    // there fails the comparison.
    const Bytes block = {report[11], report[12], 0, 0, report[15]};
    EXPECT_EQ(report, Report(22, {{0, {0x01, packet}}, {10, {0x10}}, {11, block}}));
    // The count wraps after 15 and also advances for a request that is repeated.
    packet = (packet + 1) % 16;
    // A block asked for several times in a row is kept once, so the list below fixes which blocks
    // are read and in what order, but not how many tries each takes.
    if (blocks.empty() || blocks.back() != block) blocks.push_back(block);
  }
  EXPECT_EQ(blocks, (std::vector<Bytes>{{0x20, 0x60, 0, 0, 24},
                                        {0x3D, 0x60, 0, 0, 18},
                                        {0x50, 0x60, 0, 0, 12},
                                        {0x80, 0x60, 0, 0, 6},
                                        {0x86, 0x60, 0, 0, 18},
                                        {0x98, 0x60, 0, 0, 18},
                                        {0x10, 0x80, 0, 0, 22},
                                        {0x26, 0x80, 0, 0, 26}}));
  return others;
}

// Gives `driver` the only pad there is, without a poll thread.
void Attach(pad::PadDriver& driver) {
  // Expects the fake pad to exist already: with no device, at() throws. As no poll thread runs,
  // the output holds just what the test makes the driver write.
  const pad::HidDeviceInfo device = pad::EnumerateHidDevices().at(0);
  driver.init_from_device_info(*pad::Identify(device), pad::OpenHidDevice(device.path));
}

using PadOutputs = PadTest;

TEST_F(PadOutputs, SonyReportsCarryTheRumbleAndTheLightsTogether) {
  const struct {
    std::unique_ptr<PadModel> (*make)(Link);
    Link link;
    std::size_t reports;
    Bytes last;
  } kCases[] = {
      {MakeDualShock4, Link::kUsb, 2,
       Report(31, {{0, {0x05, 0xFF, 0, 0, 0xFF, 0x40, 0x11, 0x22, 0x33, 0xFF}}})},
      {MakeDualShock4, Link::kBluetooth, 2,
       Report(78, {{0, {0x11, 0xC0, 0x20, 0x07, 0, 0, 0xFF, 0x40, 0x11, 0x22, 0x33, 0xFF}},
                   {74, {0x80, 0xA0, 0xEF, 0xE4}}})},
      {MakeDualSense, Link::kUsb, 3,
       Report(74, {{0, {0x02, 0x03, 0x54, 0xFF, 0x40}},
                   {39, {0x02, 0x02}},
                   {43, {0x02, 0x05, 0x11, 0x22, 0x33}}})},
      {MakeDualSense, Link::kBluetooth, 3,
       Report(78, {{0, {0x31, 0x02, 0x03, 0x54, 0xFF, 0x40}},
                   {40, {0x02}},
                   {43, {0x02, 0x02, 0x05, 0x11, 0x22, 0x33}},
                   {74, {0xBC, 0x27, 0x15, 0xCE}}})},
  };
  for (const auto& [make, link, reports, last] : kCases) {
    FakePad pad(make(link));
    const int handle = Connect(pad);
    pad.TakeOutput();
    // The values are wider than the fields they end up in. The rumbles 0x1FF and 0x140 are sent as
    // 0xFF and 0x40, the colour loses its top byte, and 0x85 shows on a DualSense as 0x05.
    PadSetPlayerNumber(handle, 0x85);
    PadSetLightColour(handle, 0x7F112233);
    PadSetRumble(handle, 0x1FF, 0x140);
    const std::vector<Bytes> output = pad.TakeOutput();
    // The DualSense writes once for each of the three calls. The DualShock 4 writes nothing for
    // the player number, hence its 2 reports.
    ASSERT_EQ(output.size(), reports);
    // The last report was caused by the rumble but must repeat the colour and the player, since it
    // carries them all.
    EXPECT_EQ(output.back(), last);
    EXPECT_EQ(PadGetControllerInfoAndSettings(handle).colour, 0x112233);
  }
}

TEST_F(PadOutputs, SetsUpAndLetsGoOfADualShock4) {
  FakePad usb(MakeDualShock4());
  FakePad bluetooth(MakeDualShock4(Link::kBluetooth));
  PadConnectDevices();
  PadDisconnectAndDisposeAll();

  // The set-up report and the lights come from connecting, and the third report from the disposal.
  EXPECT_THAT(usb.TakeOutput(),
              ElementsAre(kDualShock4UsbSetUp, Report(31, {{0, {0x05, 0xFF}}, {9, {0xFF}}}),
                          Report(31, {{0, {0x05, 0xFF}}})));
  EXPECT_EQ(usb.feature_requests(), 1);
  EXPECT_THAT(bluetooth.TakeOutput(), ElementsAre(kDualShock4BluetoothSetUp, testing::SizeIs(78),
                                                  kDualShock4BluetoothSetUp));
  EXPECT_EQ(bluetooth.feature_requests(), 3);
}

TEST_F(PadOutputs, SetsUpAndLetsGoOfASwitchController) {
  FakePad usb(MakeProController());
  FakePad bluetooth(MakeLeftJoyCon());
  PadConnectDevices();
  PadDisconnectAndDisposeAll();

  // The final 0x80 0x05 comes from the disposal and has no counterpart on Bluetooth. There the
  // first report gets no USB answer, so the subcommands follow directly, with one more of them.
  // The Joy-Con is the second Switch controller and is lit as player 2.
  EXPECT_THAT(WithoutFlashReads(usb.TakeOutput()),
              ElementsAre(Bytes{0x80, 0x01}, Bytes{0x80, 0x01}, Bytes{0x80, 0x02},
                          Bytes{0x80, 0x03}, Bytes{0x80, 0x02}, Bytes{0x80, 0x04},
                          Subcommand(Link::kUsb, 1, 0x48, 1), Subcommand(Link::kUsb, 2, 0x40, 1),
                          Subcommand(Link::kUsb, 3, 0x30, 1), Bytes{0x80, 0x05}));
  EXPECT_THAT(WithoutFlashReads(bluetooth.TakeOutput()),
              ElementsAre(Bytes{0x80, 0x01}, Subcommand(Link::kBluetooth, 1, 0x48, 1),
                          Subcommand(Link::kBluetooth, 2, 0x40, 1),
                          Subcommand(Link::kBluetooth, 3, 0x03, 0x30),
                          Subcommand(Link::kBluetooth, 4, 0x30, 2)));
}

TEST_F(PadOutputs, ASwitchSetUpThatTurnsToUsbCanStillFail) {
  FakePad pad(MakeProController());
  const auto driver = pad::MakeSwitchDriver();
  Attach(*driver);
  // As the list above shows, the third report of a USB set-up is 0x80 0x02. The pad has by then
  // answered as a USB device and vanishes right after it.
  pad.PullAfter(3);
  EXPECT_FALSE(driver->Initialise());
  EXPECT_EQ(pad.TakeOutput().back(), (Bytes{0x80, 0x02}));
}

TEST_F(PadOutputs, ASwitchControllerTakesOnlyPlayerNumbers) {
  FakePad pad(MakeProController());
  const int handle = Connect(pad);
  pad.TakeOutput();
  // Neither call may write anything. A report from them would show up in the first round of the
  // loop, which expects exactly one.
  PadSetRumble(handle, 1, 1);
  PadSetLightColour(handle, 1);
  // The set-up has used packets 1 to 3, so the next is 4. Sixteen rounds take the count past 15 to
  // 0 and on to 3.
  for (int packet = 4; packet < 20; ++packet) {
    PadSetPlayerNumber(handle, 0x109);
    EXPECT_THAT(pad.TakeOutput(), ElementsAre(Subcommand(Link::kUsb, packet % 16, 0x30, 0x09)));
  }
  // The low byte 0x09 goes out to the pad, but the settings keep the whole number.
  EXPECT_EQ(PadGetControllerInfoAndSettings(handle).playerNumber, 0x109);
}

TEST_F(PadOutputs, PlayersAreCountedByFamilyAndOnlyNewPadsAreLit) {
  constexpr std::size_t kDualSensePlayerLights = 44;
  FakePad first_switch(MakeProController());
  FakePad first_sony(MakeDualSense());
  PadSetPlayerNumber(Connect(first_switch), 7);
  // The DualSense is player 1 although a Switch controller is connected as well, as each family
  // has its own count.
  EXPECT_EQ(first_sony.TakeOutput().back()[kDualSensePlayerLights], 1);
  first_switch.TakeOutput();

  FakePad second_switch(MakeProController());
  FakePad second_sony(MakeDualSense());
  PadConnectDevices();
  // The lights are the last step of the set-up, so the last report carries the player number.
  EXPECT_EQ(second_switch.TakeOutput().back(), Subcommand(Link::kUsb, 3, 0x30, 2));
  EXPECT_EQ(second_sony.TakeOutput().back()[kDualSensePlayerLights], 2);
  EXPECT_THAT(first_switch.TakeOutput(), IsEmpty());
  EXPECT_THAT(first_sony.TakeOutput(), IsEmpty());
  // The 7 set by hand has given way to the pad's place in the count, although no report was sent
  // to the pad for it.
  EXPECT_EQ(PadGetControllerInfoAndSettings(HandleOf(first_switch)).playerNumber, 1);
}

TEST_F(PadOutputs, APadWithoutMotionIsAskedForIt) {
  FakePad dualsense(MakeDualSense());
  FakePad dualshock(MakeDualShock4());
  FakePad nintendo(MakeProController());
  PadConnectDevices();
  dualsense.TakeOutput();
  dualshock.TakeOutput();
  nintendo.TakeOutput();

  // The Switch model adds its gyro offset to the rates, which these cancel.
  nintendo.Set({.gyro = {-2.8F, -0.84F, 1.75F}, .accel = {}});
  // An all-zero acceleration has to be asked for explicitly here, so that the reports carry no
  // motion at all.
  dualsense.Set({.accel = {}});
  dualshock.Set({.accel = {}});
  const auto first_output = [](FakePad& pad) {
    std::vector<Bytes> output;
    // Taking the output empties it, so the first non-empty batch is kept in `output`. If none
    // comes, the empty result fails the comparison.
    return Eventually([&] { return !(output = pad.TakeOutput()).empty(); }) ? output[0] : Bytes{};
  };
  EXPECT_EQ(first_output(nintendo), Subcommand(Link::kUsb, 4, 0x40, 1));
  EXPECT_EQ(first_output(dualshock), kDualShock4UsbSetUp);
  // Checked last, when the other two pads have already reacted to their missing motion. The
  // DualSense is not asked for it.
  EXPECT_THAT(dualsense.TakeOutput(), IsEmpty());
}

TEST_F(PadOutputs, AskingADualShock4OnBluetoothForMotionTakesTwoFeatureRequests) {
  FakePad pad(MakeDualShock4(Link::kBluetooth));
  const auto driver = pad::MakeDualShock4Driver();
  Attach(*driver);
  // Opening the pad may make feature requests of its own, so the count is taken from here.
  const int probes = pad.feature_requests();
  driver->RequestMotion();
  EXPECT_THAT(pad.TakeOutput(), ElementsAre(kDualShock4BluetoothSetUp));
  EXPECT_EQ(pad.feature_requests(), probes + 2);
}

TEST_F(PadOutputs, ADualShock4IsKeptAliveOnceItTurnsOutToBeOnBluetooth) {
  FakePad pad(MakeDualShock4());
  const auto driver = pad::MakeDualShock4Driver();
  Attach(*driver);
  // Before any report shows the pad to be on Bluetooth, no amount of time leads to a report.
  driver->KeepAlive(60);
  // A report that begins with 0x11 makes the driver treat the pad as a Bluetooth one from here on.
  // The 60 from before do not count: after 30 more, nothing has been written yet.
  driver->Decode({0x11});
  driver->KeepAlive(30);
  EXPECT_THAT(pad.TakeOutput(), IsEmpty());
  // The total of 30.5 passes the limit and causes one report. The count then starts again, so the
  // following 29 cause no second one.
  driver->KeepAlive(0.5F);
  driver->KeepAlive(29);
  EXPECT_THAT(pad.TakeOutput(), ElementsAre(kDualShock4BluetoothSetUp));
}

}  // namespace
}  // namespace cvn::test
