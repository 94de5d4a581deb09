#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "gamepad/pad_driver.h"

namespace cvn::pad {

// What the DualShock 4 and the DualSense share: the same fields, in different places.
class SonyDriver : public PadDriver {
 public:
  void SetLightColour(int colour) final;
  void SetRumble(std::uint8_t small_rumble, std::uint8_t big_rumble) final;
  void ShowFirstLights(int player) final { SendOutput(player); }

  const FamilyTraits& traits() const final;
  float stick_step() const final { return 1.0F / 128; }
  int colour() const final { return light_colour_; }

 protected:
  // Offsets from the base of an input report.
  struct InputLayout {
    std::size_t sticks;
    std::size_t triggers;
    std::size_t buttons;  // The first byte's low half is the hat.
    std::size_t gyro;
    std::size_t accel;
    std::size_t touch;
    std::int32_t missing_buttons;  // Those whose bits mean something else.
  };

  // An output report sets all of these at once.
  struct Output {
    std::uint8_t rumble_small;
    std::uint8_t rumble_big;
    std::uint8_t led_r;
    std::uint8_t led_g;
    std::uint8_t led_b;
    std::uint8_t player_lights;
  };

  using BluetoothOutput = std::array<std::uint8_t, 78>;

  static constexpr std::uint8_t kUsbInputId = 0x01;
  static constexpr std::size_t kBluetoothBase = 2;

  explicit SonyDriver(std::uint8_t bluetooth_input_id) : bluetooth_input_id_(bluetooth_input_id) {}

  static Reading DecodeFields(const InputReport& report, std::size_t base,
                              const InputLayout& layout);
  // Whether a report with this id came over Bluetooth. If so, output goes that way from now on.
  bool DetectBluetooth(std::uint8_t input_id);
  // Being asked for it is what makes a controller on Bluetooth send its full reports.
  void RequestCalibrationReport();

  // Sends the rumble and the colour as last set, with the lights of `player` if there is one, else
  // those of the player number.
  void SendOutput(std::optional<int> player = std::nullopt);
  virtual void WriteOutput(const Output& output) = 0;
  void WriteWithCrc(BluetoothOutput report);

 private:
  void ProbeConnection() final;

  const std::uint8_t bluetooth_input_id_;
  // Held from reading the values until they are written, so the last report has the last values.
  std::mutex output_mutex_;
  std::atomic<int> light_colour_ = 0;
  std::atomic<std::uint16_t> rumble_ = 0;  // The big motor's is the high byte.
};

}  // namespace cvn::pad
