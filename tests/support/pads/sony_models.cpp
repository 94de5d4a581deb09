#include "support/pads/sony_models.h"

#include <cmath>

namespace cvn::test {
namespace {

constexpr std::uint16_t kSony = 0x054C;
constexpr std::uint8_t kUsbInputId = 0x01;
constexpr std::uint8_t kUsbInputSize = 64;
constexpr std::uint8_t kCalibrationId = 0x05;
constexpr std::uint8_t kCalibrationSize = 41;

std::uint8_t XByte(float x) { return static_cast<std::uint8_t>(127 + std::lround(x * 127)); }
std::uint8_t YByte(float y) { return static_cast<std::uint8_t>(255 - XByte(y)); }

class DualShock4Model : public PadModel {
 public:
  HidIdentity identity() const override {
    Bytes calibration(kCalibrationSize);
    calibration[0] = kCalibrationId;
    return {kSony,
            0x09CC,
            "Wireless Controller",
            OpaqueDescriptor({{ReportDeclaration::kInput, kUsbInputId, kUsbInputSize},
                              {ReportDeclaration::kOutput, 0x05, 32},
                              {ReportDeclaration::kFeature, kCalibrationId, kCalibrationSize}}),
            {{kCalibrationId, calibration}}};
  }

  std::chrono::milliseconds period() const override { return std::chrono::milliseconds(4); }

  Bytes InputReport(const PadInput& input) override {
    const std::uint32_t buttons =
        HatOf(input.buttons) |
        PackButtons(input.buttons,
                    {0, 0, 0, 0, kPadWest, kPadSouth, kPadEast, kPadNorth, kPadL, kPadR, kPadZL,
                     kPadZR, kPadMinus, kPadPlus, kPadLStick, kPadRStick, kPadHome, kPadCapture});
    Bytes report = {kUsbInputId,
                    XByte(input.left_x),
                    YByte(input.left_y),
                    XByte(input.right_x),
                    YByte(input.right_y),
                    static_cast<std::uint8_t>(buttons),
                    static_cast<std::uint8_t>(buttons >> 8),
                    static_cast<std::uint8_t>(buttons >> 16),
                    LeftTriggerByte(input),
                    RightTriggerByte(input)};
    report.resize(kUsbInputSize);
    return report;
  }
};

}  // namespace

std::unique_ptr<PadModel> MakeDualShock4() { return std::make_unique<DualShock4Model>(); }

}  // namespace cvn::test
