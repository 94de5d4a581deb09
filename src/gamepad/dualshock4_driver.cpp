/*
 * Drives a DualShock 4 over USB, Bluetooth or the wireless adaptor, on top of what SonyDriver
 * shares. The two transports differ in their set-up reports, in where the fields lie and in the
 * checksum that Bluetooth output needs. Over Bluetooth the set-up is also repeated from KeepAlive,
 * which adds up the seconds it is given.
 */
#include "gamepad/diagnostics.h"
#include "gamepad/sony_driver.h"

namespace cvn::pad {
namespace {

constexpr std::uint8_t kBluetoothInputId = 0x11;
constexpr float kKeepAliveSeconds = 30;

// The wireless adaptor goes on reporting without a controller, and then sets this bit.
constexpr std::size_t kAdaptorStatusOffset = 31;
constexpr std::uint8_t kNoController = 0x04;

using UsbOutput = std::array<std::uint8_t, 31>;

class DualShock4Driver final : public SonyDriver {
 public:
  DualShock4Driver() : SonyDriver(kBluetoothInputId) {}

  ControllerFamily family() const override { return kDualShock4; }
  int controller_type() const override { return DualShock4; }

  bool Initialise() override {
    is_usb_ ? init_ds4_usb() : init_ds4_bt();
    initialised_ = true;
    return true;
  }

  void Deinitialise() override {
    is_usb_ ? deinit_ds4_usb() : init_ds4_bt();
    initialised_ = false;
  }

  std::optional<Reading> Decode(const InputReport& report) override {
    // These offsets already count the report's id, so USB decodes from base 0, with the sticks at
    // byte 1.
    constexpr InputLayout kLayout = {
        .sticks = 1,
        .triggers = 8,
        .buttons = 5,
        .gyro = 13,
        .accel = 19,
        .touch = 35,
        .missing_buttons = kPadMute | kPadFnL | kPadFnR | kPadSL | kPadSR};
    if (DetectBluetooth(report[0])) return DecodeFields(report, kBluetoothBase, kLayout);
    // The mask binds before the "or": a status of 0x05 has the bit 0x04 and gives no reading,
    // while 0x01 goes on to be decoded.
    if (report[0] != kUsbInputId || report[kAdaptorStatusOffset] & kNoController) {
      return std::nullopt;
    }
    return DecodeFields(report, 0, kLayout);
  }

  void RequestMotion() override {
    Initialise();
    if (!is_usb_) RequestCalibrationReport();
  }

  void KeepAlive(float seconds) override {
    if (is_usb_) return;
    seconds_since_keep_alive_ += seconds;
    // Exactly 30 seconds is not yet enough; the first call that takes the sum above that sends the
    // set-up and starts the count again.
    if (seconds_since_keep_alive_ <= kKeepAliveSeconds) return;
    init_ds4_bt();
    seconds_since_keep_alive_ = 0;
  }

 private:
  void init_ds4_usb() { device_.Write(UsbOutput{0x05, 0xF7, 0x04}); }

  void init_ds4_bt() {
    Progress("initialise, set colour\n");
    device_.Write(BluetoothOutput{0x15, 0xC1, 0xA0, 0xF7, 0x04});
    // Over Bluetooth a DualShock 4 starts with short reports that lack motion, and reading its
    // calibration is what switches it to the full ones.
    RequestCalibrationReport();
  }

  void deinit_ds4_usb() { device_.Write(UsbOutput{0x05, 0xFF}); }

  void WriteOutput(const Output& output) override {
    // The light bar flashes, but is on for the longest time and off for none.
    constexpr std::uint8_t kFlashOnTime = 0xFF;
    if (is_usb_) {
      // Rumble lies at bytes 4 and 5, the colour at 6 to 8 and the time on at 9. The time off
      // follows at 10 and is zero because the array's remaining bytes are. Over Bluetooth each
      // lies two bytes later.
      device_.Write(UsbOutput{0x05, 0xFF, 0x00, 0x00, output.rumble_small, output.rumble_big,
                              output.led_r, output.led_g, output.led_b, kFlashOnTime});
    } else {
      WriteWithCrc({0x11, 0xC0, 0x20, 0x07, 0x00, 0x00, output.rumble_small, output.rumble_big,
                    output.led_r, output.led_g, output.led_b, kFlashOnTime});
    }
  }

  float seconds_since_keep_alive_ = 0;
};

}  // namespace

std::unique_ptr<PadDriver> MakeDualShock4Driver() { return std::make_unique<DualShock4Driver>(); }

}  // namespace cvn::pad
