/*
 * Drives a DualSense over USB or Bluetooth, on top of what SonyDriver shares. Decode tells the
 * transport by the report's first byte and passes the shared decoder that transport's base with
 * one common layout. WriteOutput goes the other way and builds a whole report of rumble, colour
 * and player lights, in the form that is_usb_ selects.
 */
#include <algorithm>

#include "gamepad/sony_driver.h"

namespace cvn::pad {
namespace {

constexpr std::uint8_t kBluetoothInputId = 0x31;
constexpr std::size_t kUsbBase = 1;

// Where the fields of an output report begin that say which lights to set, and how.
constexpr std::size_t kUsbLightsOffset = 39;
constexpr std::size_t kBluetoothLightsOffset = 40;

using Lights = std::array<std::uint8_t, 9>;

class DualSenseDriver final : public SonyDriver {
 public:
  DualSenseDriver() : SonyDriver(kBluetoothInputId) {}

  ControllerFamily family() const override { return kDualSense; }
  int controller_type() const override { return DualSense; }

  bool Initialise() override {
    initialised_ = true;
    return true;
  }

  std::optional<Reading> Decode(const InputReport& report) override {
    // The offsets count from the base: over USB, base 1 puts the sticks at byte 1 and the buttons
    // at byte 8.
    constexpr InputLayout kLayout = {.sticks = 0,
                                     .triggers = 4,
                                     .buttons = 7,
                                     .gyro = 15,
                                     .accel = 21,
                                     .touch = 32,
                                     .missing_buttons = 0};
    if (DetectBluetooth(report[0])) return DecodeFields(report, kBluetoothBase, kLayout);
    if (report[0] != kUsbInputId) return std::nullopt;
    return DecodeFields(report, kUsbBase, kLayout);
  }

  void SetPlayerNumber(int number) override {
    player_number_ = number;
    SendOutput();
  }

 private:
  void WriteOutput(const Output& output) override {
    // These names bind by position, so they must follow the order of Output's members.
    const auto [rumble_small, rumble_big, red, green, blue, player] = output;
    if (is_usb_) {
      std::array<std::uint8_t, 74> report = {0x02, 0x03, 0x54, rumble_small, rumble_big};
      // The nine bytes fill 39 to 47, with the player lights at 44 and the colour from 45. Bytes
      // not named stay zero.
      std::ranges::copy(Lights{0x02, 0x02, 0x00, 0x00, 0x02, player, red, green, blue},
                        &report[kUsbLightsOffset]);
      device_.Write(report);
    } else {
      // The fields sit one byte later than over USB: rumble at 4 and 5, player lights at 45.
      BluetoothOutput report = {0x31, 0x02, 0x03, 0x54, rumble_small, rumble_big};
      std::ranges::copy(Lights{0x02, 0x00, 0x00, 0x02, 0x02, player, red, green, blue},
                        &report[kBluetoothLightsOffset]);
      WriteWithCrc(report);
    }
  }
};

}  // namespace

std::unique_ptr<PadDriver> MakeDualSenseDriver() { return std::make_unique<DualSenseDriver>(); }

}  // namespace cvn::pad
