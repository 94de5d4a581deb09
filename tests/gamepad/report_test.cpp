// What the pad models never send: odd reports, extreme values and other calibrations.
#include "gamepad/pad_driver.h"
#include "gamepad/pad_test.h"
#include "gamepad/switch_report.h"

namespace cvn::test {
namespace {

using namespace cvn::pad;
using testing::FieldsAre;

InputReport Input(const std::map<std::size_t, Bytes>& runs) {
  InputReport report = {};
  std::ranges::copy(Report(report.size(), runs), report.begin());
  return report;
}

TEST(PadIdentity, KnowsProductsOnlyUnderTheirVendor) {
  const auto family = [](std::uint16_t vendor_id, std::uint16_t product_id) {
    const auto identity = Identify({"", vendor_id, product_id});
    return identity ? static_cast<int>(identity->family) : -1;
  };
  for (const int product_id : {0x05C4, 0x0BA0, 0x081F}) {
    EXPECT_EQ(family(0x054C, product_id), kDualShock4);
  }
  EXPECT_EQ(family(0x0C12, 0x0E20), kDualShock4);
  EXPECT_EQ(family(0x054C, 0x0DF2), kDualSense);
  EXPECT_EQ(family(0x054C, 0x200E), -1);
  EXPECT_EQ(family(0x0C12, 0x09CC), -1);
  EXPECT_EQ(Identify({"", 0x057E, 0x200E, -1})->split_type, kSplitRight);
  EXPECT_EQ(Identify({"", 0x057E, 0x200E, 2})->split_type, kSplitUnknown);
}

TEST(PadReports, ForeignOnesAreRejected) {
  EXPECT_FALSE(MakeDualShock4Driver()->Decode({0x31}));
  EXPECT_FALSE(MakeDualShock4Driver()->Decode(Input({{0, {0x01}}, {31, {0x04}}})));
  EXPECT_TRUE(MakeDualShock4Driver()->Decode(Input({{0, {0x11}}, {31, {0x04}}})));
  EXPECT_FALSE(MakeDualSenseDriver()->Decode({0x11}));
  EXPECT_FALSE(MakeSwitchDriver()->Decode({0x00, 0x30}));
}

TEST(PadReports, SonyControlsAtTheirLimits) {
  const auto driver = MakeDualShock4Driver();
  const auto reading =
      driver->Decode(Input({{0, {0x01, 0, 0, 255, 255, 0x08, 0, 0xFC, 1, 0}}, {35, {0x85}}}));
  EXPECT_THAT(reading->simple_state, FieldsAre(kPadZL, 1.0F / 255, 0, -1, 1, 1, -1));
  EXPECT_EQ(reading->touch_state.t0Id, 5);
  EXPECT_FALSE(reading->touch_state.t0Down);
  EXPECT_FALSE(reading->has_motion);

  const std::pair<std::uint8_t, int> kHats[] = {{1, kPadUp | kPadRight},
                                                {3, kPadDown | kPadRight},
                                                {5, kPadDown | kPadLeft},
                                                {7, kPadUp | kPadLeft},
                                                {15, 0}};
  for (const auto& [hat, buttons] : kHats) {
    EXPECT_EQ(driver->Decode(Input({{0, {0x01}}, {5, {hat}}}))->simple_state.buttons, buttons);
  }
}

TEST(PadReports, ASwitchStickIsClampedAndNeedsAnOrderlyCalibration) {
  const AxisCalibration axis = {1000, 2000, 2500};
  for (const auto& [raw, value] : {std::pair{0, -1.0F}, {1500, -0.5F}, {2250, 0.5F}, {4095, 1}}) {
    EXPECT_EQ(axis.map_stick_axis(raw), value);
  }
  for (const AxisCalibration& degenerate :
       {AxisCalibration{}, {2000, 2000, 2500}, {1000, 2000, 2000}, {65000, 100, 2500}}) {
    EXPECT_EQ(degenerate.map_stick_axis(50), 0);
    EXPECT_EQ(degenerate.map_stick_axis(2000), 0);
    EXPECT_EQ(degenerate.step(), 0);
  }
}

TEST(PadReports, AUsersCalibrationCountsOnlyBehindItsMagic) {
  SwitchFlash flash = {};
  flash.user_stick_cal = {0xB2, 0xA1, 10,  0, 0, 100, 0, 0, 20, 0, 0,  //
                          0xFF, 0xFF, 200, 0, 0, 30,  0, 0, 40, 0, 0};
  flash.user_imu_cal[14] = 7;
  SwitchCalibration calibration = DecodeCalibration(flash, kSplitFull);
  EXPECT_THAT(calibration.left_stick.x, FieldsAre(80, 100, 110));
  EXPECT_THAT(calibration.right_stick.x, FieldsAre(0, 0, 0));
  EXPECT_EQ(calibration.gyro_offset.x, 0);

  flash.user_stick_cal[11] = flash.user_imu_cal[0] = 0xB2;
  flash.user_stick_cal[12] = flash.user_imu_cal[1] = 0xA1;
  calibration = DecodeCalibration(flash, kSplitFull);
  EXPECT_THAT(calibration.right_stick.x, FieldsAre(170, 200, 240));
  EXPECT_EQ(calibration.gyro_offset.x, 7);
  EXPECT_EQ(DecodeCalibration(flash, kSplitRight).left_stick.x.step(), 0);
}

TEST(PadReports, SwitchReportsDifferInWhatTheyCarry) {
  const SwitchCalibration calibration = {.left_stick = {{0, 100, 200}, {}},
                                         .right_stick = {},
                                         .accel_coeff = {1, 1, 1},
                                         .gyro_coeff = {2, 2, 2},
                                         .gyro_offset = {1, 0, 0}};
  const auto decode = [&](const std::map<std::size_t, Bytes>& runs, const Reading& previous) {
    return DecodeSwitchReport(Input(runs), kSplitFull, calibration, previous);
  };

  const Reading full =
      decode({{0, {0x31}}, {5, {0x80, 200}}, {19, {3}}, {31, {6}}, {43, {9}}}, Reading{});
  EXPECT_THAT(full.simple_state, FieldsAre(kPadZL, 1, 0, 1, 0, 0, 0));
  EXPECT_THAT(full.motion.gyro, FieldsAre(0, 0, -10));

  const Reading answer = decode({{0, {0x21}}, {3, {0x04}}, {13, Bytes(36, 0x55)}}, full);
  EXPECT_THAT(answer.simple_state, FieldsAre(kPadSouth, 0, 0, -1, 0, 0, 0));
  EXPECT_EQ(answer.motion, full.motion);

  const Reading other = decode({{0, Bytes(49, 0x3F)}}, full);
  EXPECT_THAT(other.simple_state, FieldsAre(0, 0, 0, 1, 0, 0, 0));
  EXPECT_EQ(other.motion, MotionSample{});
  EXPECT_TRUE(other.has_motion);
}

}  // namespace
}  // namespace cvn::test
