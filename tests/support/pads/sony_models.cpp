#include "support/pads/sony_models.h"

#include <cmath>
#include <utility>

namespace cvn::test {
namespace {

constexpr std::uint16_t kSony = 0x054C;
constexpr std::uint8_t kCalibrationId = 0x05;
constexpr std::uint8_t kCalibrationSize = 41;
constexpr auto kInput = ReportDeclaration::kInput;
constexpr auto kOutput = ReportDeclaration::kOutput;

// One product on one link. The offsets are those of its USB report, in which Bluetooth has `shift`
// more bytes after the id.
struct Protocol {
  std::uint16_t product_id;
  std::vector<ReportDeclaration> reports;  // The input report first.
  std::size_t shift;
  std::size_t triggers;
  std::size_t buttons;
  std::size_t motion;
  std::size_t touch;
};

std::uint8_t XByte(float x) { return static_cast<std::uint8_t>(127 + std::lround(x * 127)); }
std::uint8_t YByte(float y) { return static_cast<std::uint8_t>(255 - XByte(y)); }

class SonyModel : public PadModel {
 public:
  explicit SonyModel(Protocol protocol) : protocol_(std::move(protocol)) {}

  HidIdentity identity() const override {
    Bytes calibration(kCalibrationSize);
    calibration[0] = kCalibrationId;
    std::vector<ReportDeclaration> reports = protocol_.reports;
    reports.push_back({ReportDeclaration::kFeature, kCalibrationId, kCalibrationSize});
    return {kSony,
            protocol_.product_id,
            "Wireless Controller",
            OpaqueDescriptor(reports),
            {{kCalibrationId, calibration}}};
  }

  std::chrono::milliseconds period() const override { return std::chrono::milliseconds(4); }

  Bytes InputReport(const PadInput& input) override {
    Bytes report = {protocol_.reports[0].id, XByte(input.left_x), YByte(input.left_y),
                    XByte(input.right_x), YByte(input.right_y)};
    report.resize(protocol_.reports[0].size - protocol_.shift);
    report[protocol_.triggers] = LeftTriggerByte(input);
    report[protocol_.triggers + 1] = RightTriggerByte(input);

    const std::uint32_t buttons = PackButtons(
        input.buttons,
        {0,        0,           0,        0,      kPadWest,  kPadSouth, kPadEast,   kPadNorth,
         kPadL,    kPadR,       kPadZL,   kPadZR, kPadMinus, kPadPlus,  kPadLStick, kPadRStick,
         kPadHome, kPadCapture, kPadMute, 0,      kPadFnL,   kPadFnR,   kPadSL,     kPadSR});
    Put(report, protocol_.buttons, 3, buttons | HatOf(input.buttons));

    for (std::size_t axis = 0; axis < 3; ++axis) {
      Put(report, protocol_.motion + 2 * axis, 2, std::lround(input.gyro[axis] * 32767 / 2000));
      Put(report, protocol_.motion + 6 + 2 * axis, 2, std::lround(input.accel[axis] * 8192));
    }
    for (std::size_t point = 0; point < 2; ++point) {
      const Finger finger = input.fingers[point].value_or(Finger{0x80, 0, 0});
      report[protocol_.touch + 4 * point] = finger.id;
      PutPair(report, protocol_.touch + 4 * point + 1, finger.x * 1920, finger.y * 943);
    }
    report.insert(report.begin() + 1, protocol_.shift, 0);
    return report;
  }

 private:
  Protocol protocol_;
};

}  // namespace

std::unique_ptr<PadModel> MakeDualShock4(Link link) {
  Protocol protocol = {.product_id = 0x09CC,
                       .reports = {{kInput, 0x01, 64}, {kOutput, 0x05, 32}},
                       .shift = 0,
                       .triggers = 8,
                       .buttons = 5,
                       .motion = 13,
                       .touch = 35};
  if (link == Link::kBluetooth) {
    protocol.reports = {{kInput, 0x11, 78}, {kOutput, 0x11, 78}, {kOutput, 0x15, 78}};
    protocol.shift = 2;
  }
  return std::make_unique<SonyModel>(protocol);
}

std::unique_ptr<PadModel> MakeDualSense(Link link) {
  Protocol protocol = {.product_id = 0x0CE6,
                       .reports = {{kInput, 0x01, 64}, {kOutput, 0x02, 48}},
                       .shift = 0,
                       .triggers = 5,
                       .buttons = 8,
                       .motion = 16,
                       .touch = 33};
  if (link == Link::kBluetooth) {
    protocol.reports = {{kInput, 0x31, 78}, {kOutput, 0x31, 78}};
    protocol.shift = 1;
  }
  return std::make_unique<SonyModel>(protocol);
}

}  // namespace cvn::test
