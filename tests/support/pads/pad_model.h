#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gamepad/corvane_pad.h"

namespace cvn::test {

using Bytes = std::vector<std::uint8_t>;

enum class Link { kUsb, kBluetooth };

struct Finger {
  std::uint8_t id;
  // 0 to 1.
  float x;
  float y;
};

// What a player is doing to a pad.
struct PadInput {
  std::uint32_t buttons = 0;  // PadButton bits. kPadZL and kPadZR pull their trigger fully.
  // -1 to 1; up is positive.
  float left_x = 0;
  float left_y = 0;
  float right_x = 0;
  float right_y = 0;
  // 0 to 1.
  float left_trigger = 0;
  float right_trigger = 0;
  // In degrees per second and in g, along the library's axes. By default the pad lies flat.
  std::array<float, 3> gyro = {};
  std::array<float, 3> accel = {0, 1, 0};
  std::array<std::optional<Finger>, 2> fingers = {};
};

// What the system knows of a HID device without talking to it.
struct HidIdentity {
  std::uint16_t vendor_id = 0;
  std::uint16_t product_id = 0;
  std::string name;
  Bytes report_descriptor;
  std::map<std::uint8_t, Bytes> feature_reports;  // By id, which is also their first byte.
  int interface_number = 0;                       // Only the fake hidapi tells this.
};

// The device's side of a controller's protocol, whatever carries its reports: Wine's HID stack in
// the system tests, a fake hidapi in the native ones. One thread at a time uses a model.
class PadModel {
 public:
  virtual ~PadModel() = default;

  virtual HidIdentity identity() const = 0;
  // How often the pad sends an input report.
  virtual std::chrono::milliseconds period() const = 0;
  // Empty while the pad sends none.
  virtual Bytes InputReport(const PadInput& input) = 0;
  // The reports with which the pad answers an output report.
  virtual std::vector<Bytes> Answer(std::span<const std::uint8_t> /*output*/) { return {}; }
};

struct ReportDeclaration {
  enum Kind : std::uint8_t { kInput = 0x81, kOutput = 0x91, kFeature = 0xB1 };
  Kind kind;
  std::uint8_t id;
  std::uint8_t size;  // With the id.
};

// A gamepad's report descriptor that declares only the id and the size of each report.
Bytes OpaqueDescriptor(const std::vector<ReportDeclaration>& reports);

// Overwrites the `size` bytes at `offset` with `value`, lowest byte first.
void Put(Bytes& report, std::size_t offset, std::size_t size, std::int64_t value);

// Two values, rounded to 12 bits each, in three bytes.
void PutPair(Bytes& report, std::size_t offset, float x, float y);

// The bits of `buttons` named in `layout`, packed with its first entry lowest. 0 leaves a gap.
std::uint32_t PackButtons(std::uint32_t buttons, const std::vector<std::uint32_t>& layout);

// The D-pad as a hat switch: 0 is up, counting clockwise to 7, and 8 is released.
std::uint8_t HatOf(std::uint32_t buttons);

// The triggers' travel from 0 to 255.
std::uint8_t LeftTriggerByte(const PadInput& input);
std::uint8_t RightTriggerByte(const PadInput& input);

}  // namespace cvn::test
