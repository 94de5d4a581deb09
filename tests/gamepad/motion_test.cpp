/*
 * Checks the motion arithmetic by itself, without pads, threads or waiting: sensor fusion, drift
 * calibration, gyro spaces, and the timing and averaging of reports. Made-up samples are fed in at
 * a fixed step of 4 ms, either computed from the time or held constant, so minutes of motion would
 * give the same result on every run. The fusion keeps its state from sample to sample, so within
 * one test the order and the length of the runs matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "gamepad/controller_state.h"

namespace cvn::test {
namespace {

using namespace cvn::pad;

constexpr float kStep = 0.004F;
constexpr Vector3 kUp = {0, 1, 0};
constexpr Vector3 kDrift = {1.5F, -2, 0.5F};

auto IsNear(Vector3 v, float tolerance = 0.001F) {
  using testing::FloatNear;
  return testing::FieldsAre(FloatNear(v.x, tolerance), FloatNear(v.y, tolerance),
                            FloatNear(v.z, tolerance));
}

// `sample_at` is given the seconds since the start of this run.
template <typename SampleAt>
void Play(MotionFusion& motion, float seconds, SampleAt sample_at) {
  // Rounding keeps a float error from dropping a step: 0.5 / 0.004 gives 125 samples, and a run of
  // kStep exactly one. Counting from 1 gives each sample the time at the end of its step.
  for (int i = 1; i <= std::lround(seconds / kStep); ++i) {
    motion.process_motion(sample_at(static_cast<float>(i) * kStep), kStep);
  }
}

void Hold(MotionFusion& motion, float seconds, const MotionSample& sample) {
  Play(motion, seconds, [&](float) { return sample; });
}

// A pad that begins flat and pitches at `rate` degrees per second.
auto Pitching(float rate, Vector3 drift) {
  return [=](float time) {
    // The accelerometer shows where up lies as seen from the pad, so it swings against the turn.
    // After one second at 90 degrees it reads {0, 0, -1}. The drift is added to the gyro alone, so
    // the two sensors disagree by just that much.
    const float angle = rate * time / kDegreesPerRadian;
    return MotionSample{Vector3{rate, 0, 0} + drift, {0, std::cos(angle), -std::sin(angle)}};
  };
}

TEST(MotionFusion, FindsGravityAndFollowsATurn) {
  MotionFusion motion;
  Hold(motion, 10, {{}, kUp});
  EXPECT_THAT(motion.gravity(), IsNear({0, -1, 0}));
  // The processed acceleration has gravity taken out, so a resting pad shows none.
  EXPECT_THAT(motion.processed_accel(), IsNear({}));

  Hold(motion, 1, {{0, 90, 0}, kUp});
  // Half of the 90 degree turn goes into the quaternion: cos 45 and sin 45 are both the root of
  // 0.5.
  EXPECT_NEAR(motion.quaternion().w, std::sqrt(0.5F), 0.002F);
  EXPECT_THAT(motion.quaternion().v, IsNear({0, std::sqrt(0.5F), 0}, 0.002F));

  Play(motion, 0.5F, Pitching(120, {}));
  // 120 degrees per second for half a second is 60 degrees, with a cosine of 0.5 and a sine of the
  // root of 0.75. Gravity points against the accelerometer reading.
  const Vector3 gravity = {0, -0.5F, std::sqrt(0.75F)};
  EXPECT_THAT(motion.gravity(), IsNear(gravity));
  Hold(motion, 0.1F, {{}, gravity * -1});
  // Turned back by the pad's orientation, gravity must point straight down again.
  EXPECT_THAT(Rotated(motion.gravity(), Conjugate(motion.quaternion())), IsNear({0, -1, 0}, 0.01F));
}

TEST(MotionFusion, AShakeShowsAsAccelerationAndBarelyMovesGravity) {
  MotionFusion motion;
  Hold(motion, 10, {{}, kUp});
  Hold(motion, 0.1F, {{}, {2, 1, 0}});
  EXPECT_THAT(motion.gravity(), IsNear({0, -1, 0}, 0.011F));
  // The reading {2, 1, 0} plus the gravity {0, -1, 0} leaves the shake alone.
  EXPECT_THAT(motion.processed_accel(), IsNear({2, 0, 0}, 0.011F));
}

TEST(MotionFusion, IgnoresASampleOfZeros) {
  MotionFusion motion;
  motion.manual_calibration = true;
  Hold(motion, kStep, {{1, 0, 0}, kUp});
  Hold(motion, kStep, {});
  Hold(motion, kStep, {{3, 0, 0}, kUp * 1.5F});
  // The average of 1 and 3 is 2. Had the zeros counted as a sample, it would be 4 / 3. Likewise
  // the gravity is (1 + 1.5) / 2 = 1.25.
  EXPECT_THAT(motion.calibration.offset(), IsNear({2, 0, 0}));
  EXPECT_FLOAT_EQ(motion.calibration.gravity_magnitude(), 1.25F);
}

TEST(MotionFusion, StillnessGivesTheOffsetAfterTwoSecondsAndMovementDoesNot) {
  MotionFusion motion;
  motion.auto_calibration_mode = kStillness | kSensorFusion;
  Hold(motion, 1.9F, {kDrift, kUp});
  EXPECT_THAT(motion.gyro(), IsNear(kDrift));
  EXPECT_FALSE(motion.auto_calibration().steady());
  // Brings the still time from 1.9 to 2.1 seconds, past the two that are needed.
  Hold(motion, 0.2F, {kDrift, kUp});
  EXPECT_THAT(motion.gyro(), IsNear({}));
  EXPECT_TRUE(motion.auto_calibration().steady());
  EXPECT_NEAR(motion.auto_calibration().confidence(), 0.1F, 0.01F);

  Play(motion, 10, [](float time) { return MotionSample{{50 * std::sin(5 * time), 0, 0}, kUp}; });
  EXPECT_THAT(motion.calibration.offset(), IsNear(kDrift));
  EXPECT_FALSE(motion.auto_calibration().steady());

  // With some confidence, a new offset is eased in.
  Hold(motion, 2.6F, {kDrift * 2, kUp});
  // After 2.6 seconds the doubled drift is only partly taken over, so some rate remains. Five more
  // seconds remove it.
  EXPECT_GT(motion.gyro().x, 0.01F);
  Hold(motion, 5, {kDrift * 2, kUp});
  EXPECT_THAT(motion.gyro(), IsNear({}));

  motion.reset_continuous_calibration();
  EXPECT_EQ(motion.auto_calibration().confidence(), 0);
  EXPECT_THAT(motion.calibration.offset(), IsNear({}));
}

TEST(MotionFusion, ASlowTurnIsToldFromDriftOnlyWithFusion) {
  const auto learnt = [](int mode) {
    MotionFusion motion;
    motion.auto_calibration_mode = mode;
    // The jolt at the start sets the thresholds wide enough for the turn to pass as still.
    motion.process_motion({kDrift, {0, 1.2F, 0}}, kStep);
    motion.process_motion({kDrift, {0, 1, -0.1F}}, kStep);
    Play(motion, 2.2F, Pitching(1, kDrift));
    return motion.calibration.offset();
  };
  // Stillness alone takes the turn of 1 degree per second for drift and learns 1.5 + 1 = 2.5 about
  // x. With fusion, the tilting accelerometer accounts for the turn, and 1.5 remains.
  EXPECT_THAT(learnt(kStillness), IsNear(kDrift + Vector3{1, 0, 0}, 0.02F));
  EXPECT_THAT(learnt(kStillness | kSensorFusion), IsNear(kDrift, 0.02F));
}

TEST(MotionFusion, SensorFusionLearnsTheAxesAcrossGravityDuringATurn) {
  MotionFusion motion;
  motion.auto_calibration_mode = kSensorFusion;
  // The accelerometer repeats each reading for a tenth of a second.
  Play(motion, 8, [](float time) { return Pitching(4, kDrift)(std::floor(time * 10) / 10); });
  // The accelerometer cannot show a turn about the vertical, so the y part of the drift, -2, is
  // not learnt and stays 0.
  EXPECT_THAT(motion.calibration.offset(), IsNear({kDrift.x, 0, kDrift.z}, 0.1F));
  EXPECT_TRUE(motion.auto_calibration().steady());

  motion.process_motion({{200, 0, 0}, kUp}, kStep);
  EXPECT_FALSE(motion.auto_calibration().steady());
}

TEST(GyroSpaces, FollowGravity) {
  // The third case as an example: the yaw is the rate along gravity with its sign turned, 12 * 0.6
  // + 3 * 0.8 = 9.6. The pitch is the rate along x made level, 12 * 0.8 - 3 * 0.6 = 7.8. With x
  // almost or fully along gravity, no level axis is left and the pitch is 0. In player space the
  // yaw may not exceed the length of the y and z rates, here 5.
  const struct {
    GyroSpace space;
    Vector3 gravity;
    Vector3 expected;
  } kCases[] = {
      {kLocalSpace, {0, 0, -1}, {12, 3, 4}},
      {kWorldSpace, {0, -1, 0}, {12, 3, 0}},
      {kWorldSpace, {-0.6F, -0.8F, 0}, {7.8F, 9.6F, 0}},
      {kWorldSpace, {-0.98F, -0.1F, 0}, {0, 12.06F, 0}},
      {kWorldSpace, {-1, 0, 0}, {0, 12, 0}},
      {kPlayerSpace, {0, 0, -1}, {12, 5, 0}},
      {kPlayerSpace, {0, 1, 0}, {12, -4.23F, 0}},
  };
  for (const auto& [space, gravity, expected] : kCases) {
    EXPECT_THAT(ToGyroSpace(space, {12, 3, 4}, gravity), IsNear(expected));
  }
}

TEST(ControllerState, TimesReportsAndAveragesTheGyroBetweenFlushes) {
  ControllerState state;
  const auto report = [&](float gyro_x, std::chrono::nanoseconds time) {
    return state.Apply({.motion = {{gyro_x, 0, 0}, kUp}}, Clock::time_point(time));
  };
  report(10, std::chrono::nanoseconds(1'000'000));
  // The difference is 4,000,999 ns, yet exactly 4 ms is expected, so parts of a microsecond are
  // dropped.
  EXPECT_EQ(report(20, std::chrono::nanoseconds(5'000'999)).delta_time, 0.004F);
  EXPECT_EQ(state.accumulated_gyro.Flush().x, 15);
  // With no report since the last flush, the previous average is given again instead of 0.
  EXPECT_EQ(state.accumulated_gyro.Flush().x, 15);
  report(1, std::chrono::nanoseconds(9'000'000));
  // The earlier reports were used up by the flush, so the average is that of the one new report.
  EXPECT_EQ(state.accumulated_gyro.Flush().x, 1);
}

}  // namespace
}  // namespace cvn::test
