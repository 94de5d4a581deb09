#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "mapping/timeline.h"

namespace cvn::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Gt;
using ::testing::Key;
using ::testing::Lt;
using ::testing::Pair;

// How often each output occurs in so many ticks.
std::map<std::string, int> Tally(const std::string& sticks, const std::string& positions,
                                 int ticks) {
  TimelinePlayer player("[[action_sets]]\n" + sticks);
  player.Play(positions);
  std::map<std::string, int> tally;
  for (int tick = 0; tick < ticks; ++tick) ++tally[player.Play("1")];
  return tally;
}

TEST(StickPointer, SkipsSomeTicksAndJitters) {
  // 8 % of the ticks, give or take more than eight standard deviations.
  EXPECT_THAT(Tally("right_stick = {mode = 'mouse', sensitivity = 1}", "right(1,0)", 5000),
              ElementsAre(Pair("", AllOf(Gt(240), Lt(560))), Key("moveby(30,0)")));
  // Half the travel, squared, is 7.5 of 30 pixels.
  EXPECT_THAT(
      Tally("left_stick = {mode = 'mouse', sensitivity = 1, deadzone = 0.2}", "left(0,0.6)", 1000),
      ElementsAre(Key(""), Key("moveby(0,-7)"), Key("moveby(0,-8)")));
}

TEST(StickPointer, AddsBothSticksIntoOneMove) {
  EXPECT_THAT(Tally("left_stick = {mode = 'mouse', sensitivity = 0}\n"
                    "right_stick = {mode = 'mouse', sensitivity = 1}",
                    "left(-1,0) right(0,-1)", 1000),
              ::testing::Contains(Key("moveby(-1,30)")));
}

TEST(StickWheel, TurnsByWholeNotches) {
  constexpr char kFile[] = R"(
    [[action_sets]]
    left_stick = {mode = "scroll", sensitivity = 0}
    [action_sets.right_stick]
    mode = "scroll"
    sensitivity = 1
    deadzone = 0
    drive_axis = "x"
    scroll_reverse = true)";
  ExpectTimelines(
      kFile,
      {
          {"fractions add up", "left(0,1) 10", "4 wheel(120) 5 wheel(120)"},
          {"the centre drops them", "left(0,-1) 4 left(0,0.1) 1 left(0,-1) 5", "9 wheel(-120)"},
          {"sideways, reversed and curved", "right(0.5,0) 2", "hwheel(-240) 1 hwheel(-360)"},
          {"the other axis does nothing", "left(1,0) right(0,1) 20", ""},
      });
}

TEST(StickMotion, NoSettingExceedsFullSpeed) {
  for (const std::string setting :
       {"deadzone = 0", "deadzone = 1", "deadzone = 1.2", "deadzone = -inf", "exponent = -40",
        "exponent = 1e30", "exponent = -inf"}) {
    const std::string sticks = "left_stick = {mode = 'mouse', " + setting + "}\n" +
                               "right_stick = {mode = 'scroll', " + setting + "}";
    for (const std::string at : {"(0,0)", "(0,0.15)", "(0,0.16)", "(0,1)", "(1,1.3)"}) {
      for (const auto& [output, count] : Tally(sticks, "left" + at, 10)) {
        int x = 0;
        int y = 0;
        std::sscanf(output.c_str(), "moveby(%d,%d)", &x, &y);
        EXPECT_LE(std::max(std::abs(x), std::abs(y)), 16) << setting << " at " << at;
      }
      for (const auto& [output, count] : Tally(sticks, "right" + at, 10)) {
        int amount = 0;
        std::sscanf(output.c_str(), "wheel(%d)", &amount);
        EXPECT_LE(std::abs(amount), 6 * 120) << setting << " at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace cvn::test
