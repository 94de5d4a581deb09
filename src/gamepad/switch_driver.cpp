/*
 * Sets up Switch controllers over USB or Bluetooth and decodes their reports. Initialise runs the
 * exchange for the connection, turns on vibration and motion, and reads calibration and colours
 * from flash, which Decode then relies on. Answers and input reports arrive in one stream, so most
 * set-up steps take whatever comes next as their answer; the USB check and the flash reads look at
 * what it says. Reading belongs to one thread at a time, but the player number may be set from
 * another, so subcommands are numbered and written under a mutex.
 */
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>

#include "gamepad/clock.h"
#include "gamepad/diagnostics.h"
#include "gamepad/pad_driver.h"
#include "gamepad/switch_calibration.h"
#include "gamepad/switch_report.h"

namespace cvn::pad {
namespace {

// The motion limit of 67 is about a second at this rate. A touchpad width of 0 keeps the poll loop
// from making touch callbacks.
constexpr FamilyTraits kTraits = {.poll_rate = 66.6667F,
                                  .no_motion_limit = 67,
                                  .trigger_step = 1,
                                  .touchpad_width = 0,
                                  .touchpad_height = 0};

constexpr std::chrono::milliseconds kAnswerTimeout{1000};
// Input reports come between the answers, and up to a second's worth may be queued before them.
constexpr std::chrono::seconds kFlashReadLimit{3};

using UsbCommand = std::array<std::uint8_t, 2>;
constexpr UsbCommand kGetMac = {0x80, 0x01};
constexpr UsbCommand kHandshake = {0x80, 0x02};
constexpr UsbCommand kSwitchBaudRate = {0x80, 0x03};
constexpr UsbCommand kOnlyTalkHid = {0x80, 0x04};
constexpr UsbCommand kAllowBluetooth = {0x80, 0x05};
constexpr std::uint8_t kUsbAnswerId = 0x81;

constexpr std::uint8_t kSubcommandId = 0x01;
constexpr std::uint8_t kPacketNumberMask = 0x0F;

enum Subcommand : std::uint8_t {
  kSetReportMode = 0x03,
  kReadFlash = 0x10,
  kSetPlayerLights = 0x30,
  kEnableImu = 0x40,
  kEnableVibration = 0x48,
};
constexpr std::uint8_t kFullReportMode = 0x30;

using Answer = std::array<std::uint8_t, 64>;

// A read gives 0 when the time ran out and a negative number when it failed, so a failure is
// logged as "no".
const char* TimedOut(int result) { return result == 0 ? "YES" : "no"; }

// As 0xRRGGBB. The body's comes first, then the buttons', the left grip's and the right grip's.
int ColourAt(const SwitchFlash& flash, std::size_t index) {
  // Three bytes a colour, so the 12-byte block holds indexes 0 to 3.
  const ByteSpan rgb = ByteSpan(flash.colour_data).subspan(3 * index);
  return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

class SwitchDriver final : public PadDriver {
 public:
  ControllerFamily family() const override { return kSwitch; }
  const FamilyTraits& traits() const override { return kTraits; }
  int controller_type() const override { return split_type(); }
  float stick_step() const override { return stick_step_; }
  int body_colour() const override { return body_colour_; }
  int colour() const override { return body_colour_; }

  // May change the connection type, since init_bt goes over to USB when the controller answers
  // there. A failed attempt leaves `initialised_` as it was, which matters when the poll loop
  // calls this again to revive a silent controller.
  bool Initialise() override {
    const bool done = is_usb_ ? init_usb() : init_bt();
    if (done) initialised_ = true;
    return done;
  }

  void Deinitialise() override {
    if (is_usb_) deinit_switch_usb();
    initialised_ = false;
  }

  std::optional<Reading> Decode(const InputReport& report) override {
    if (report[0] == 0) return std::nullopt;
    // The previous reading goes in and the result is kept for the next call, so reports have to be
    // decoded in the order they arrive. A report whose first byte is 0 leaves the kept reading
    // alone.
    last_reading_ = DecodeSwitchReport(report, split_type_, calibration_, last_reading_);
    return last_reading_;
  }

  // Also reads one report as the answer, so it belongs on the thread that polls; anywhere else it
  // would take reports away from the loop.
  void RequestMotion() override { send_subcommand(kEnableImu, 1); }

  // Only stores the number. Unlike SetPlayerNumber, it sends nothing, so the lights stay as they
  // are.
  void Renumber(int player) override { player_number_ = player; }

  void ShowFirstLights(int player) override {
    send_subcommand(kSetPlayerLights, static_cast<std::uint8_t>(player));
  }

  // The answer goes to the poll thread, as one more input report.
  void SetPlayerNumber(int number) override {
    // Storing the number and sending the lights under one lock keeps two simultaneous calls from
    // leaving one call's number with the other's lights.
    const std::lock_guard lock(subcommand_mutex_);
    player_number_ = number;
    WriteSubcommand(kSetPlayerLights, static_cast<std::uint8_t>(number));
  }

 private:
  bool init_usb();
  bool init_bt();
  void deinit_switch_usb() { device_.Write(kAllowBluetooth); }
  bool AnswersOverUsb();
  void EnableVibration();
  void EnableImu();
  bool get_switch_controller_info();
  bool get_spi_data(std::uint32_t address, std::span<std::uint8_t> block);
  void RequestFlash(std::uint32_t address, std::size_t size);
  bool hid_exchange(const UsbCommand& command);
  bool send_subcommand(Subcommand subcommand, std::uint8_t argument);
  void WriteSubcommand(Subcommand subcommand, std::uint8_t argument);
  bool SkipAnswer();

  // The reader's own.
  SwitchCalibration calibration_;
  Reading last_reading_;
  std::uint8_t spi_counter_ = 0;

  std::mutex subcommand_mutex_;  // Guards the counter, and keeps packets in its order.
  std::uint8_t subcommand_counter_ = 0;

  // Copies for the getters, atomic so that they can be read while the reader's set-up is storing
  // new ones.
  std::atomic<float> stick_step_ = 0;
  std::atomic<int> body_colour_ = kNoBodyColour;
};

// The results of the exchanges are ignored, and only the flash read decides success. With a silent
// controller, each of the five exchanges, the two subcommands and the first flash read waits its
// full second, so failing takes about eight seconds.
bool SwitchDriver::init_usb() {
  Progress("Getting MAC...\n");
  hid_exchange(kGetMac);
  Progress("Doing handshake...\n");
  hid_exchange(kHandshake);
  Progress("Switching baudrate...\n");
  hid_exchange(kSwitchBaudRate);
  Progress("Doing handshake...\n");
  // The handshake is done again because the baud rate has just changed.
  hid_exchange(kHandshake);
  Progress("Only talk HID...\n");
  hid_exchange(kOnlyTalkHid);
  EnableVibration();
  EnableImu();

  if (!get_switch_controller_info()) {
    Progress("Could not initialise %s! Will try again later.\n", name_);
    return false;
  }
  Progress("Successfully initialized %s!\n", name_);
  return true;
}

bool SwitchDriver::init_bt() {
  Progress("Initialising Bluetooth connection...\n");
  Stopwatch step;
  if (AnswersOverUsb()) {
    Progress("Attempting USB connection\n");
    // Has to be set before init_usb, since WriteSubcommand goes by it when it decides whether to
    // send the USB prefix.
    is_usb_ = true;
    return init_usb();
  }
  Timing("[PERF] init_bt USB check cost: %.2f ms\n", step.milliseconds());

  step = {};
  EnableVibration();
  Timing("[PERF] init_bt enable vibration cost: %.2f ms\n", step.milliseconds());
  EnableImu();

  step = {};
  Progress("Set input report mode to 0x30...\n");
  send_subcommand(kSetReportMode, kFullReportMode);
  Timing("[PERF] init_bt set report mode cost: %.2f ms\n", step.milliseconds());

  step = {};
  const bool done = get_switch_controller_info();
  Timing("[PERF] init_bt get_switch_controller_info cost: %.2f ms\n", step.milliseconds());
  return done;
}

// A Pro Controller has the same product id on either connection, but answers this only on USB.
bool SwitchDriver::AnswersOverUsb() {
  constexpr int kReads = 5;
  constexpr std::chrono::milliseconds kTimeout{200};
  device_.Write(kGetMac);
  // Input reports may be queued ahead of the answer, so several are looked at before giving up.
  // When nothing arrives at all, this takes 5 times 200 ms, one second.
  for (int read = 0; read < kReads; ++read) {
    Answer answer;
    device_.Read(answer, kTimeout);
    if (answer[0] == kUsbAnswerId) return true;
    Progress("Not a USB response...\n");
  }
  return false;
}

void SwitchDriver::EnableVibration() {
  Progress("Enabling vibration...\n");
  send_subcommand(kEnableVibration, 1);
}

void SwitchDriver::EnableImu() {
  Progress("Enabling IMU data...\n");
  send_subcommand(kEnableImu, 1);
}

// A failure leaves the calibration as it was: a controller that only fell silent for a moment goes
// on reporting afterwards, and is not set up again.
bool SwitchDriver::get_switch_controller_info() {
  Progress("Getting calibration data...\n");
  const Stopwatch reads;
  SwitchFlash flash = {};
  // Each span refers to a member of `flash`, so a read fills that member in place, and the span's
  // size is the number of bytes requested.
  const std::pair<std::uint32_t, std::span<std::uint8_t>> blocks[] = {
      {0x6020, flash.factory_imu_cal},   {0x603D, flash.factory_stick_cal},
      {0x6050, flash.colour_data},       {0x6080, flash.sensor_params},
      {0x6086, flash.stick_params_left}, {0x6098, flash.stick_params_right},
      {0x8010, flash.user_stick_cal},    {0x8026, flash.user_imu_cal}};
  for (const auto& [address, block] : blocks) {
    if (!get_spi_data(address, block)) return false;
  }
  Timing("[PERF] get_switch_controller_info SPI reads (8x) cost: %.2f ms\n", reads.milliseconds());

  calibration_ = DecodeCalibration(flash, split_type_);
  // A controller has one step for all its sticks, taken from the horizontal axis. The left stick
  // supplies it except on a right half, where only the right stick has been decoded.
  const StickCalibration& stick =
      split_type_ == kSplitRight ? calibration_.right_stick : calibration_.left_stick;
  stick_step_ = stick.x.step();
  body_colour_ = ColourAt(flash, 0);
  Progress("Body: %#08x; Buttons: %#08x; Left Grip: %#08x; Right Grip: %#08x;\n",
           ColourAt(flash, 0), ColourAt(flash, 1), ColourAt(flash, 2), ColourAt(flash, 3));
  return true;
}

// Asks for a block and reads one report, and asks again for as long as that report is something
// else. The time limit is tested after each read, which may itself wait a second, so a call can
// last about four seconds.
bool SwitchDriver::get_spi_data(std::uint32_t address, std::span<std::uint8_t> block) {
  constexpr std::size_t kAckOffset = 13;
  constexpr std::uint8_t kAckWithData = 0x90;
  constexpr std::size_t kAddressOffset = 15;
  constexpr std::size_t kDataOffset = 20;

  const Clock::time_point deadline = Clock::now() + kFlashReadLimit;
  do {
    RequestFlash(address, block.size());
    std::array<std::uint8_t, 256> answer;
    const Stopwatch read;
    const int size = device_.Read(answer, kAnswerTimeout);
    Timing("[PERF] get_spi_data read_timeout cost: %.2f ms (res=%d, timeout=%s, offset=0x%X)\n",
           read.milliseconds(), size, TimedOut(size), address);
    // Silence or an error ends the attempt at once; only unrelated reports lead to another
    // request.
    if (size <= 0) return false;

    // The answer repeats the subcommand in byte 14 and the address from byte 15. Comparing the
    // address matters because repeated requests can leave late answers to an earlier block in the
    // queue, and these must not be taken for this one.
    if (answer[kAckOffset] == kAckWithData && answer[kAckOffset + 1] == kReadFlash &&
        LoadUnsigned(answer, kAddressOffset, sizeof address) == address) {
      if (static_cast<std::size_t>(size) >= kDataOffset + block.size()) {
        std::copy_n(&answer[kDataOffset], block.size(), block.begin());
      }
      return true;
    }
  } while (Clock::now() < deadline);
  return false;
}

// Unlike the other subcommands, this has no rumble data and no USB prefix.
void SwitchDriver::RequestFlash(std::uint32_t address, std::size_t size) {
  constexpr std::size_t kSubcommandOffset = 10;
  constexpr std::size_t kAddressOffset = 11;
  constexpr std::size_t kSizeOffset = 15;

  // Flash requests have their own packet number, which needs no lock because only the reader sends
  // them. It is used first and advanced afterwards, and 15 is followed by 0.
  std::array<std::uint8_t, 22> request = {kSubcommandId, spi_counter_};
  spi_counter_ = (spi_counter_ + 1) & kPacketNumberMask;
  request[kSubcommandOffset] = kReadFlash;
  StoreU32(request, kAddressOffset, address);
  // One byte is enough, as the largest block requested is 26 bytes.
  request[kSizeOffset] = static_cast<std::uint8_t>(size);
  device_.Write(request);
}

// The result says only that some report came, not that the command was accepted.
bool SwitchDriver::hid_exchange(const UsbCommand& command) {
  device_.Write(command);
  return SkipAnswer();
}

bool SwitchDriver::send_subcommand(Subcommand subcommand, std::uint8_t argument) {
  {
    // Released before the answer is awaited, so that SetPlayerNumber on another thread is not held
    // up for as long as a second.
    const std::lock_guard lock(subcommand_mutex_);
    WriteSubcommand(subcommand, argument);
  }
  return SkipAnswer();
}

// The caller holds `subcommand_mutex_`.
void SwitchDriver::WriteSubcommand(Subcommand subcommand, std::uint8_t argument) {
  // The report is built with the prefix and sent from the start on USB, 20 bytes in all. On
  // Bluetooth the first 8 are skipped, so the 12 bytes sent begin with the subcommand id.
  constexpr std::size_t kUsbPrefixSize = 8;
  subcommand_counter_ = (subcommand_counter_ + 1) & kPacketNumberMask;
  // clang-format off
  const std::uint8_t report[] = {
      0x80, 0x92, 0x00, 0x31, 0x00, 0x00, 0x00, 0x00,  // The USB prefix.
      kSubcommandId, subcommand_counter_,
      0x00, 0x01, 0x40, 0x40, 0x00, 0x01, 0x40, 0x40,  // No rumble on either side.
      subcommand, argument};
  // clang-format on
  device_.Write(ByteSpan(report).subspan(is_usb_ ? 0 : kUsbPrefixSize));
}

// Takes the next report off the stream, and tells whether there was one.
bool SwitchDriver::SkipAnswer() {
  // The content is not examined, so this may well take an input report while the real answer is
  // still queued. The loops that look for a particular answer allow for such leftovers.
  Answer answer;
  const Stopwatch read;
  const int size = device_.Read(answer, kAnswerTimeout);
  Timing("[PERF] hid_exchange read_timeout cost: %.2f ms (res=%d, timeout=%s)\n",
         read.milliseconds(), size, TimedOut(size));
  return size > 0;
}

}  // namespace

// The class is local to this file, so other code gets it only as a PadDriver.
std::unique_ptr<PadDriver> MakeSwitchDriver() { return std::make_unique<SwitchDriver>(); }

}  // namespace cvn::pad
