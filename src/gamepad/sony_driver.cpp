/*
 * Decodes input reports and sends rumble, light colour and player lights for two kinds of
 * controller that place the same fields differently. A derived class passes its layout and base
 * offset to DecodeFields, and builds the packet in WriteOutput. The setters store their value
 * first and then call SendOutput, which gathers the whole output state, because one report sets
 * everything at once.
 */
#include "gamepad/sony_driver.h"

#include <algorithm>

namespace cvn::pad {
namespace {

constexpr FamilyTraits kTraits = {.poll_rate = 250,
                                  .no_motion_limit = 250,
                                  .trigger_step = 1.0F / 256,
                                  .touchpad_width = 1920,
                                  .touchpad_height = 943};

// A raw count of 32767 stands for 2000 degrees per second.
constexpr float kDegreesPerSecondPerCount = 2000.0F / 32767;
constexpr float kCountsPerG = 8192;

constexpr ButtonLayout kButtons = {{
    {0, 0, 0, 0, kPadWest, kPadSouth, kPadEast, kPadNorth},
    {kPadL, kPadR, 0, 0, kPadMinus, kPadPlus, kPadLStick, kPadRStick},
    {kPadHome, kPadCapture, kPadMute, 0, kPadFnL, kPadFnR, kPadSL, kPadSR},
}};

// Clockwise from north. The other eight values mean released.
constexpr std::array<std::int32_t, 16> kHat = {
    kPadUp,   kPadUp | kPadRight,  kPadRight, kPadDown | kPadRight,
    kPadDown, kPadDown | kPadLeft, kPadLeft,  kPadUp | kPadLeft};

// Raw 0 gives -1, 127 gives 0 and 254 gives 1. Raw 255 would give 128/127, hence the upper limit.
float StickAxis(int raw) { return std::min(1.0F, static_cast<float>(raw - 127) / 127); }

struct TouchPoint {
  std::int32_t id;
  bool down;
  float x;
  float y;
};

constexpr std::size_t kTouchPointSize = 4;

// The first byte holds the lifted flag in its top bit and the id in the other seven, so 0x85 is
// touch 5 with the finger up. The position follows as a packed pair and is scaled by the pad's
// size: x = 960 gives 0.5.
TouchPoint LoadTouchPoint(ByteSpan bytes, std::size_t offset) {
  constexpr std::uint8_t kLifted = 0x80;
  const PackedPair position = LoadPackedPair(bytes, offset + 1);
  return {bytes[offset] & ~kLifted, !(bytes[offset] & kLifted),
          static_cast<float>(position.x) / kTraits.touchpad_width,
          static_cast<float>(position.y) / kTraits.touchpad_height};
}

// The standard CRC-32. It also covers the Bluetooth header byte, which the system adds.
std::uint32_t crc32_bt_output(ByteSpan bytes) {
  constexpr std::uint8_t kOutputHeader = 0xA2;
  constexpr std::uint32_t kPolynomial = 0xEDB88320;
  std::uint32_t crc = 0xFFFFFFFF;
  const auto add = [&crc](std::uint8_t byte) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? kPolynomial : 0);
  };
  add(kOutputHeader);
  std::ranges::for_each(bytes, add);
  return ~crc;
}

}  // namespace

const FamilyTraits& SonyDriver::traits() const { return kTraits; }

void SonyDriver::ProbeConnection() {
  constexpr std::chrono::milliseconds kProbeTimeout{100};
  // This has to precede the read, because a controller on Bluetooth sends its full reports only
  // once it has been asked.
  RequestCalibrationReport();
  std::array<std::uint8_t, 64> report;
  device_.Read(report, kProbeTimeout);
  DetectBluetooth(report[0]);
}

bool SonyDriver::DetectBluetooth(std::uint8_t input_id) {
  // The switch goes one way: a different id leaves `is_usb_` as it is and does not set it back to
  // true.
  if (input_id != bluetooth_input_id_) return false;
  is_usb_ = false;
  return true;
}

void SonyDriver::RequestCalibrationReport() {
  // The first byte is the id of the report wanted. The answer is dropped, since the asking is what
  // counts.
  std::array<std::uint8_t, 41> report = {0x05};
  device_.GetFeatureReport(report);
}

Reading SonyDriver::DecodeFields(const InputReport& report, std::size_t base,
                                 const InputLayout& layout) {
  // Cutting off the base lets one layout serve both connections, which differ in how many bytes
  // come before the fields.
  const ByteSpan bytes = ByteSpan(report).subspan(base);
  const ByteSpan sticks = bytes.subspan(layout.sticks);
  const ByteSpan triggers = bytes.subspan(layout.triggers);

  std::int32_t buttons = LoadButtons(bytes, layout.buttons, kButtons) & ~layout.missing_buttons;
  buttons |= kHat[bytes[layout.buttons] & 0x0F];
  // The slightest pull, 1 of 255, already counts as a press of the trigger's button.
  if (triggers[0] > 0) buttons |= kPadZL;
  if (triggers[1] > 0) buttons |= kPadZR;

  const TouchPoint first = LoadTouchPoint(bytes, layout.touch);
  const TouchPoint second = LoadTouchPoint(bytes, layout.touch + kTouchPointSize);
  const MotionSample motion = {LoadVector(bytes, layout.gyro) * kDegreesPerSecondPerCount,
                               LoadVector(bytes, layout.accel) / kCountsPerG};
  // The raw vertical axes grow downwards, so they are flipped before scaling: raw 0 becomes 255
  // and reads 1, raw 255 becomes 0 and reads -1. Motion counts as absent only when all six sensor
  // values are exactly zero.
  return {.simple_state = {.buttons = buttons,
                           .lTrigger = static_cast<float>(triggers[0]) / 255,
                           .rTrigger = static_cast<float>(triggers[1]) / 255,
                           .stickLX = StickAxis(sticks[0]),
                           .stickLY = StickAxis(255 - sticks[1]),
                           .stickRX = StickAxis(sticks[2]),
                           .stickRY = StickAxis(255 - sticks[3])},
          .touch_state = {first.id, second.id, first.down, second.down, first.x, first.y, second.x,
                          second.y},
          .motion = motion,
          .has_motion = motion != MotionSample{}};
}

void SonyDriver::SetLightColour(int colour) {
  light_colour_ = colour & 0xFFFFFF;
  SendOutput();
}

void SonyDriver::SetRumble(std::uint8_t small_rumble, std::uint8_t big_rumble) {
  // Both motors share one atomic value, so a reader gets a matching pair: small 0x20 and big 0x80
  // are stored as 0x8020.
  rumble_ = big_rumble << 8 | small_rumble;
  SendOutput();
}

void SonyDriver::SendOutput(std::optional<int> player) {
  const auto low_byte = [](int value) { return static_cast<std::uint8_t>(value); };
  const std::lock_guard lock(output_mutex_);
  const int rumble = rumble_;
  const int colour = light_colour_;
  // A colour of 0x112233 is sent as red 0x11, green 0x22 and blue 0x33.
  WriteOutput({.rumble_small = low_byte(rumble),
               .rumble_big = low_byte(rumble >> 8),
               .led_r = low_byte(colour >> 16),
               .led_g = low_byte(colour >> 8),
               .led_b = low_byte(colour),
               .player_lights = low_byte(player.value_or(player_number()) & 0x7F)});
}

// Takes its own copy, so the caller's report stays unchanged. The checksum covers bytes 0 to 73
// and fills the last four, 74 to 77, so all other fields must be set before this call.
void SonyDriver::WriteWithCrc(BluetoothOutput report) {
  constexpr std::size_t kCrcOffset = 74;
  StoreU32(report, kCrcOffset, crc32_bt_output(ByteSpan(report).first(kCrcOffset)));
  device_.Write(report);
}

}  // namespace cvn::pad
