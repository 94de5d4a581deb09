#include "support/pads/switch_models.h"

#include <algorithm>
#include <cmath>

namespace cvn::test {
namespace {

constexpr std::uint16_t kNintendo = 0x057E;
constexpr std::uint16_t kLeftJoyCon = 0x2006;
constexpr std::uint16_t kRightJoyCon = 0x2007;
constexpr std::uint16_t kProController = 0x2009;
constexpr std::uint16_t kChargingGrip = 0x200E;

constexpr std::uint8_t kSubcommandId = 0x01;
constexpr std::uint8_t kAnswerId = 0x21;
constexpr std::uint8_t kFullId = 0x30;
constexpr std::uint8_t kUsbCommandId = 0x80;
constexpr std::uint8_t kUsbAnswerId = 0x81;

// In counts. No two are alike, so that a mix-up shows.
struct Axis {
  float centre;
  float below;
  float above;

  float Raw(float value) const { return centre + value * (value < 0 ? below : above); }
};
constexpr Axis kLeftX = {2000, 1200, 1400};
constexpr Axis kLeftY = {2100, 1100, 1300};
constexpr Axis kRightX = {1900, 1500, 1000};
constexpr Axis kRightY = {2200, 1600, 900};
constexpr std::array<int, 3> kAccelOffset = {120, -80, 300};
constexpr std::array<int, 3> kGyroOffset = {25, -40, 12};

Bytes FactoryFlash() {
  Bytes flash(0x8100, 0xFF);
  for (std::size_t axis = 0; axis < 3; ++axis) {
    Put(flash, 0x6020 + 2 * axis, 2, kAccelOffset[axis]);
    Put(flash, 0x602C + 2 * axis, 2, kGyroOffset[axis]);
  }
  PutPair(flash, 0x603D, kLeftX.above, kLeftY.above);
  PutPair(flash, 0x6040, kLeftX.centre, kLeftY.centre);
  PutPair(flash, 0x6043, kLeftX.below, kLeftY.below);
  PutPair(flash, 0x6046, kRightX.centre, kRightY.centre);
  PutPair(flash, 0x6049, kRightX.below, kRightY.below);
  PutPair(flash, 0x604C, kRightX.above, kRightY.above);
  for (std::size_t i = 0; i < 3; ++i) Put(flash, 0x6050 + i, 1, kSwitchBodyColour >> (16 - 8 * i));
  return flash;
}

class SwitchModel : public PadModel {
 public:
  SwitchModel(std::uint16_t product_id, Link link)
      : product_id_(product_id), usb_(link == Link::kUsb), report_size_(usb_ ? 64 : 49) {}

  HidIdentity identity() const override {
    std::vector<ReportDeclaration> reports = {
        {ReportDeclaration::kInput, kAnswerId, report_size_},
        {ReportDeclaration::kInput, kFullId, report_size_},
        {ReportDeclaration::kOutput, kSubcommandId, report_size_}};
    if (usb_) {
      reports.push_back({ReportDeclaration::kInput, kUsbAnswerId, report_size_});
      reports.push_back({ReportDeclaration::kOutput, kUsbCommandId, report_size_});
    }
    const bool in_grip = usb_ && product_id_ != kProController;
    return {kNintendo,
            in_grip ? kChargingGrip : product_id_,
            "Wireless Gamepad",
            OpaqueDescriptor(reports),
            {},
            in_grip && product_id_ == kLeftJoyCon ? 1 : 0};
  }

  std::chrono::milliseconds period() const override { return std::chrono::milliseconds(15); }

  Bytes InputReport(const PadInput& input) override {
    input_ = input;
    if (!streaming_) return {};
    Bytes report = Controls(kFullId);
    if (imu_enabled_) {
      for (const std::size_t sample : {13, 25, 37}) PutMotion(report, sample);
    }
    return report;
  }

  std::vector<Bytes> Answer(std::span<const std::uint8_t> output) override {
    if (output[0] == kSubcommandId) return AnswerSubcommand(output);
    if (!usb_ || output[0] != kUsbCommandId) return {};
    switch (output[1]) {
      case 0x92:
        return AnswerSubcommand(output.subspan(8));
      case 0x04:
      case 0x05:
        streaming_ = output[1] == 0x04;
        return {};
      default:
        Bytes answer = {kUsbAnswerId, output[1]};
        answer.resize(report_size_);
        return {answer};
    }
  }

 private:
  Bytes Controls(std::uint8_t id) const {
    std::uint32_t buttons = input_.buttons;
    if (LeftTriggerByte(input_) > 0) buttons |= kPadZL;
    if (RightTriggerByte(input_) > 0) buttons |= kPadZR;
    Bytes report(report_size_);
    report[0] = id;
    report[3] = PackButtons(
        buttons, {kPadWest, kPadNorth, kPadSouth, kPadEast, kPadSR, kPadSL, kPadR, kPadZR});
    report[4] =
        PackButtons(buttons, {kPadMinus, kPadPlus, kPadRStick, kPadLStick, kPadHome, kPadCapture});
    report[5] = PackButtons(buttons,
                            {kPadDown, kPadUp, kPadRight, kPadLeft, kPadSR, kPadSL, kPadL, kPadZL});
    PutPair(report, 6, kLeftX.Raw(input_.left_x), kLeftY.Raw(input_.left_y));
    PutPair(report, 9, kRightX.Raw(input_.right_x), kRightY.Raw(input_.right_y));
    return report;
  }

  void PutMotion(Bytes& report, std::size_t offset) const {
    const float flip = product_id_ == kRightJoyCon ? -1 : 1;
    const auto to_sensor_axes = [flip](const std::array<float, 3>& v) {
      return std::array{-v[2], -v[0] * flip, v[1] * flip};
    };
    const auto accel = to_sensor_axes(input_.accel);
    const auto gyro = to_sensor_axes(input_.gyro);
    for (std::size_t axis = 0; axis < 3; ++axis) {
      Put(report, offset + 2 * axis, 2,
          std::lround(accel[axis] * (16384 - kAccelOffset[axis]) / 4));
      Put(report, offset + 6 + 2 * axis, 2,
          kGyroOffset[axis] + std::lround(gyro[axis] * (13371 - kGyroOffset[axis]) / 936));
    }
  }

  std::vector<Bytes> AnswerSubcommand(std::span<const std::uint8_t> request) {
    const std::uint8_t subcommand = request[10];
    if (subcommand == 0x03) streaming_ = request[11] == kFullId;
    if (subcommand == 0x40) imu_enabled_ = request[11] == 1;

    Bytes answer = Controls(kAnswerId);
    answer[13] = subcommand == 0x10 ? 0x90 : 0x80;
    answer[14] = subcommand;
    if (subcommand == 0x10) {
      std::copy_n(&request[11], 5, &answer[15]);
      std::copy_n(&flash_.at(request[11] | request[12] << 8), request[15], &answer[20]);
    }
    // However quickly the host reads, input reports get in between.
    if (streaming_ && ++answers_ % 3 == 0) return {InputReport(input_), answer};
    return {answer};
  }

  const std::uint16_t product_id_;
  const bool usb_;
  const std::uint8_t report_size_;
  const Bytes flash_ = FactoryFlash();
  PadInput input_;
  bool streaming_ = false;
  bool imu_enabled_ = false;
  int answers_ = 0;
};

}  // namespace

std::unique_ptr<PadModel> MakeProController(Link link) {
  return std::make_unique<SwitchModel>(kProController, link);
}

std::unique_ptr<PadModel> MakeLeftJoyCon(Link link) {
  return std::make_unique<SwitchModel>(kLeftJoyCon, link);
}

std::unique_ptr<PadModel> MakeRightJoyCon(Link link) {
  return std::make_unique<SwitchModel>(kRightJoyCon, link);
}

}  // namespace cvn::test
