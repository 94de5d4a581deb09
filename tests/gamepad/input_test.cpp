/*
 * Feeds known buttons, sticks, motion and touches into fake pads and checks what the getters and
 * callbacks make of them. One suite runs the same tests over a table of products and derives the
 * expected differences from the pad's type, with the pad already connected when a test body
 * starts. The other tests cover unknown handles, null outputs, gyro spaces, calibration and
 * callbacks. New input reaches the getters through another thread, so the tests wait for a visible
 * change before they compare the remaining values.
 */
#include <atomic>
#include <cmath>
#include <functional>

#include "gamepad/pad_test.h"

namespace cvn::test {
namespace {

using testing::Each;
using testing::ElementsAre;

// Takes all bits below kPadMute. This holds as long as each button is a single bit and the extra
// buttons are numbered from kPadMute upwards.
constexpr std::uint32_t kCommonButtons = kPadMute - 1;
// Takes all bits up to and including kPadFnR, which must stay the highest button. If that were bit
// 8, the mask would be 2 * 8 - 1 = 15.
constexpr std::uint32_t kAllButtons = 2 * kPadFnR - 1;
constexpr std::uint32_t kLeftButtons = kPadUp | kPadDown | kPadLeft | kPadRight | kPadMinus |
                                       kPadLStick | kPadL | kPadZL | kPadCapture | kPadSL | kPadSR;
// A Joy-Con of either side has both SL and SR, so they are added again after the left buttons have
// been taken out.
constexpr std::uint32_t kRightButtons = (kCommonButtons & ~kLeftButtons) | kPadSL | kPadSR;

struct Product {
  const char* name;
  std::unique_ptr<PadModel> (*make)(Link);
  Link link;
  int type;
  std::uint32_t buttons;
};

const Product kProducts[] = {
    {"DualShock4Usb", MakeDualShock4, Link::kUsb, DualShock4, kCommonButtons},
    {"DualShock4Bluetooth", MakeDualShock4, Link::kBluetooth, DualShock4, kCommonButtons},
    {"DualSenseUsb", MakeDualSense, Link::kUsb, DualSense, kAllButtons},
    {"DualSenseBluetooth", MakeDualSense, Link::kBluetooth, DualSense, kAllButtons},
    {"ProUsb", MakeProController, Link::kUsb, ProController, kCommonButtons},
    {"ProBluetooth", MakeProController, Link::kBluetooth, ProController, kCommonButtons},
    {"LeftJoyCon", MakeLeftJoyCon, Link::kBluetooth, JoyConLeft, kLeftButtons},
    {"RightJoyCon", MakeRightJoyCon, Link::kBluetooth, JoyConRight, kRightButtons},
    {"LeftInGrip", MakeLeftJoyCon, Link::kUsb, JoyConLeft, kLeftButtons},
    {"RightInGrip", MakeRightJoyCon, Link::kUsb, JoyConRight, kRightButtons},
};

std::vector<float> Gyro(int handle) {
  return {PadGetGyroX(handle), PadGetGyroY(handle), PadGetGyroZ(handle)};
}

// The values start at -1, which tells an output that was left alone from one that was set to 0.
std::vector<float> Fetch(void (*getter)(int, float*, float*, float*), int handle) {
  std::vector<float> values(3, -1);
  getter(handle, &values[0], &values[1], &values[2]);
  return values;
}

class EveryPad : public PadTest, public testing::WithParamInterface<Product> {
 protected:
  const int type_ = GetParam().type;
  // Relies on the numbering of the types: the Joy-Cons and the Pro Controller must stay below
  // DualShock4.
  const bool is_sony_ = type_ >= DualShock4;
  // Must be declared before `handle_`, whose initialiser connects this pad. Members are
  // initialised in the order of their declaration.
  FakePad pad_{GetParam().make(GetParam().link)};
  const int handle_ = Connect(pad_);
};

INSTANTIATE_TEST_SUITE_P(, EveryPad, testing::ValuesIn(kProducts),
                         [](const auto& test) { return test.param.name; });

TEST_P(EveryPad, TellsWhatItIs) {
  const int split_type = is_sony_ ? 3 : type_;
  EXPECT_EQ(PadGetControllerType(handle_), type_);
  EXPECT_EQ(PadGetControllerSplitType(handle_), split_type);
  EXPECT_EQ(PadGetControllerColour(handle_), is_sony_ ? 0xFFFFFF : kSwitchBodyColour);
  // FieldsAre matches by position, so a change in the order of the struct's fields breaks this
  // too. The colour of a Sony pad is still 0 here, while the getter above answers 0xFFFFFF.
  EXPECT_THAT(PadGetControllerInfoAndSettings(handle_),
              testing::FieldsAre(0, is_sony_ ? 0 : kSwitchBodyColour, is_sony_ ? 0 : 1, type_,
                                 split_type, false, false, true));

  // The step is the part of the full travel that one raw count makes, such as 1 / 128 = 0.0078125
  // on a Sony pad. The right Joy-Con has a value of its own because it lacks the left stick.
  const float stick_counts = is_sony_ ? 128 : type_ == JoyConRight ? 1000 : 1400;
  EXPECT_FLOAT_EQ(PadGetStickStep(handle_), 1 / stick_counts);
  EXPECT_FLOAT_EQ(PadGetTriggerStep(handle_), is_sony_ ? 1.0F / 256 : 1);
  // Reports per second: 250 means one every 4 ms, and 66.6667 one every 15 ms.
  EXPECT_FLOAT_EQ(PadGetPollRate(handle_), is_sony_ ? 250 : 66.6667F);
  std::array size = {-1, -1};
  // A pad without a touchpad still succeeds and gives 0 by 0. Failure is kept for unknown handles.
  EXPECT_TRUE(PadGetTouchpadDimension(handle_, &size[0], &size[1]));
  EXPECT_THAT(size, ElementsAre(is_sony_ ? 1920 : 0, is_sony_ ? 943 : 0));
}

TEST_P(EveryPad, ReportsEachButtonThatItHasAndNoOther) {
  const std::uint32_t lacking = kAllButtons & ~GetParam().buttons;
  // The last round is kPadFnR, as the next shift gives a value above kAllButtons.
  for (std::uint32_t button = 1; button < kAllButtons; button <<= 1) {
    if (button & lacking) continue;
    // The buttons that this product lacks are held down as well, and must not show in the result.
    pad_.Hold(button | lacking);
    ASSERT_TRUE(Eventually([&] { return PadGetButtons(handle_) == static_cast<int>(button); }))
        << std::hex << button << " reads as " << PadGetButtons(handle_);
    // The comparison gives 1 or 0, so a held trigger must read as fully pressed and any other
    // button must leave it at 0.
    EXPECT_EQ(PadGetLeftTrigger(handle_), button == kPadZL);
    EXPECT_EQ(PadGetRightTrigger(handle_), button == kPadZR);
  }
}

TEST_P(EveryPad, ReportsItsSticksAndItsMotion) {
  pad_.Set({.left_x = -0.5F,
            .left_y = 0.25F,
            .right_x = 0.75F,
            .right_y = -1,
            .gyro = {100, -20, 3},
            .accel = {0.1F, 0.9F, -0.4F}});
  // The rate about x serves as the signal that the new input has arrived, and the other values are
  // compared after it.
  ASSERT_TRUE(Eventually([&] { return PadGetGyroX(handle_) > 99; }));

  // A stick that the Joy-Con does not have must read 0, whatever the model was told, so its
  // expected values are multiplied by 0.
  const float left = type_ == JoyConRight ? 0 : 1;
  const float right = type_ == JoyConLeft ? 0 : 1;
  EXPECT_THAT((std::array{PadGetLeftX(handle_), PadGetLeftY(handle_), PadGetRightX(handle_),
                          PadGetRightY(handle_)}),
              AreNear({-0.5F * left, 0.25F * left, 0.75F * right, -right}, 0.005F));
  EXPECT_THAT(Gyro(handle_), AreNear({100, -20, 3}, 0.04F));
  EXPECT_THAT((std::array{PadGetAccelX(handle_), PadGetAccelY(handle_), PadGetAccelZ(handle_)}),
              AreNear({0.1F, 0.9F, -0.4F}, 0.001F));

  // This input leaves out the gyro, so the fall below 99 marks its arrival. Without calibration
  // the rates must then be exactly 0.
  pad_.Set({.fingers = {Finger{5, 0.25F, 1}, Finger{127, 0.5F, 0.75F}}});
  ASSERT_TRUE(Eventually([&] { return PadGetGyroX(handle_) < 99; }));
  EXPECT_THAT(Gyro(handle_), Each(0));
  EXPECT_EQ(PadGetTouchDown(handle_, false), is_sony_);
  EXPECT_EQ(PadGetTouchDown(handle_, true), is_sony_);
  if (!is_sony_) return;
  EXPECT_EQ(PadGetTouchId(handle_, false), 5);
  EXPECT_EQ(PadGetTouchId(handle_, true), 127);
  EXPECT_THAT((std::array{PadGetTouchX(handle_, false), PadGetTouchY(handle_, false),
                          PadGetTouchX(handle_, true), PadGetTouchY(handle_, true)}),
              AreNear({0.25F, 1, 0.5F, 0.75F}, 0.001F));
}

using PadInputs = PadTest;

TEST_F(PadInputs, AnUnknownHandleHasItsDefaults) {
  constexpr int kUnknown = -1;
  EXPECT_FALSE(PadStillConnected(kUnknown));
  EXPECT_EQ(PadGetDevicePath(kUnknown), nullptr);
  EXPECT_EQ(PadGetControllerType(kUnknown), 0);
  EXPECT_EQ(PadGetTriggerStep(kUnknown), 1);
  EXPECT_EQ(PadGetControllerColour(kUnknown), 0xFFFFFF);
  EXPECT_EQ(PadGetMotionState(kUnknown).quatW, 0);
  EXPECT_THAT(PadGetSimpleState(kUnknown), testing::FieldsAre(0, 0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(PadGetControllerInfoAndSettings(kUnknown).isValid);
  // The two getters differ for an unknown handle: this one sets its outputs to 0, the next leaves
  // them as they were.
  EXPECT_THAT(Fetch(PadGetAndFlushAccumulatedGyro, kUnknown), Each(0));
  EXPECT_THAT(Fetch(PadGetCalibrationOffset, kUnknown), Each(-1));
  int size = -1;
  EXPECT_FALSE(PadGetTouchpadDimension(kUnknown, &size, &size));
  EXPECT_EQ(size, -1);
}

TEST_F(PadInputs, NullOutputsAreSkipped) {
  FakePad pad(MakeDualShock4());
  const int handle = Connect(pad);
  int height = 0;
  // One null output must not keep the other from being filled.
  EXPECT_TRUE(PadGetTouchpadDimension(handle, nullptr, &height));
  EXPECT_EQ(height, 943);
  EXPECT_EQ(PadGetConnectedDeviceHandles(nullptr, 4), 0);
  PadGetAndFlushAccumulatedGyro(handle, nullptr, nullptr, nullptr);
  PadGetCalibrationOffset(handle, nullptr, nullptr, nullptr);
}

TEST_F(PadInputs, TheGyroIsTurnedIntoItsSpaceOnce) {
  FakePad pad(MakeDualShock4());
  const int handle = Connect(pad);
  // Values outside 0 to 2 are moved to the nearer end, so 7 becomes 2 and -3 becomes 0. The last
  // pair leaves space 1 set for the rest of the test.
  for (const auto& [asked, stored] : {std::pair{7, 2}, {-3, 0}, {1, 1}}) {
    PadSetGyroSpace(handle, asked);
    EXPECT_EQ(PadGetControllerInfoAndSettings(handle).gyroSpace, stored);
  }

  // Standing on its front edge, the pad turns about the vertical by rolling.
  pad.Set({.gyro = {0, 0, 30}, .accel = {0, 0, 1}});
  // The estimate of gravity needs a number of reports to swing round, and the turned gyro depends
  // on it.
  ASSERT_TRUE(Eventually([&] { return PadGetMotionState(handle).gravZ < -0.98F; }));
  EXPECT_THAT(Gyro(handle), AreNear({0, 30, 0}, 1));
  // Throws away what was gathered while gravity was still moving, so that the average below covers
  // settled reports.
  Fetch(PadGetAndFlushAccumulatedGyro, handle);
  ASSERT_TRUE(Show(pad, {.buttons = kPadSouth, .gyro = {0, 0, 30}, .accel = {0, 0, 1}}));
  // The roll of 30 lies along gravity and comes out as a yaw of 30. Turned a second time, that yaw
  // would lie across gravity and be lost.
  EXPECT_THAT(Fetch(PadGetAndFlushAccumulatedGyro, handle), AreNear({0, 30, 0}, 1));
}

TEST_F(PadInputs, TheOffsetCanBeSetMeasuredAndLearnt) {
  FakePad pad(MakeDualSense());
  const int handle = Connect(pad);
  const auto x_becomes = [&](float x) {
    return Eventually([&] { return std::abs(PadGetGyroX(handle) - x) < 0.05F; });
  };
  pad.Set({.gyro = {4, -2, 1}});
  ASSERT_TRUE(x_becomes(4));

  PadSetCalibrationOffset(handle, 50, 0, 0);
  // The offset is subtracted from the rate: 4 - 50 = -46.
  EXPECT_TRUE(x_becomes(-46));

  PadStartContinuousCalibration(handle);
  EXPECT_TRUE(PadGetControllerInfoAndSettings(handle).manualCalibrationEnabled);
  // The measured average replaces the offset that was set by hand, so the constant rate of 4 is
  // cancelled.
  EXPECT_TRUE(x_becomes(0));
  PadPauseContinuousCalibration(handle);
  // Plays a different rate after the pause. The offset below must still be the average from before
  // it.
  ASSERT_TRUE(Show(pad, {.buttons = kPadSouth, .gyro = {10, 0, 0}}));
  EXPECT_THAT(Fetch(PadGetCalibrationOffset, handle), AreNear({4, -2, 1}, 0.05F));

  PadResetContinuousCalibration(handle);
  // With the offset back at 0, the raw rate shows again.
  EXPECT_TRUE(x_becomes(10));

  PadSetAutomaticCalibration(handle, true);
  // A constant rate with a steady accelerometer passes for drift and is learnt as the offset. That
  // takes some seconds of reports, so the wait must be long enough.
  EXPECT_TRUE(x_becomes(0));
  EXPECT_THAT(PadGetAutoCalibrationStatus(handle), testing::FieldsAre(testing::Gt(0), true, true));
}

TEST_F(PadInputs, CallbacksSeeEachChange) {
  static std::atomic<bool> pressed, touched;
  static std::atomic<int> sony_handle, stray_touches;
  // Statics keep their values when the test is repeated in one process, so these are cleared
  // before any callback can set them.
  pressed = touched = false;
  FakePad sony(MakeDualSense());
  const FakePad nintendo(MakeProController());
  sony_handle = Connect(sony);

  PadSetCallback([](int handle, PadSimpleState state, PadSimpleState previous, PadImuState imu,
                    PadImuState previous_imu, float /*seconds*/) {
    // Lets through just the report in which the button goes down, as the previous state is still
    // without buttons there.
    if (state.buttons != kPadEast || previous.buttons != 0) return;
    // The acceleration must change in the same report as the button, and the getter must already
    // answer with the new state inside the callback.
    pressed = imu.accelZ == 1 && previous_imu.accelZ == 0 && PadGetButtons(handle) == kPadEast;
  });
  PadSetTouchCallback([](int handle, PadTouchState touch, PadTouchState previous, float) {
    // The Pro Controller is connected too and must cause no touch callback, having no touchpad.
    if (handle != sony_handle) ++stray_touches;
    // With `true` the getter gives the previous touch state, in which the finger is not yet down.
    if (touch.t0Down && !previous.t0Down) touched = !PadGetTouchState(handle, true).t0Down;
  });
  sony.Set({.buttons = kPadEast, .accel = {0, 0, 1}, .fingers = {Finger{1, 0, 0}}});
  EXPECT_TRUE(Eventually([] { return pressed && touched; }));
  EXPECT_EQ(stray_touches, 0);
}

}  // namespace
}  // namespace cvn::test
