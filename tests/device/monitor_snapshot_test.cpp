#include "device/monitor_snapshot.h"

#include <gtest/gtest.h>

#include <string>

namespace cvn::test {
namespace {

std::string Diff(const GamepadState& before, const GamepadState& after) {
  return DiffMonitorSnapshot(MakeMonitorSnapshot(before), MakeMonitorSnapshot(after));
}

TEST(MonitorSnapshot, EachButtonBitHasItsName) {
  const std::string names[32] = {"dpad_up", "dpad_down", "dpad_left", "dpad_right", "start",
                                 "back",    "l3",        "r3",        "lb",         "rb",
                                 "",        "",          "south",     "east",       "west",
                                 "north",   "lt",        "rt",        "home",       "capture"};
  for (int bit = 0; bit < 32; ++bit) {
    const std::string expected = names[bit].empty() ? "" : "{\"" + names[bit] + "\":1}";
    EXPECT_EQ(Diff({}, {.buttons = 1U << bit}), expected);
  }
}

TEST(MonitorSnapshot, OnlyChangesAreWrittenInTheOrderOfTheirNames) {
  const struct {
    GamepadState before;
    GamepadState after;
    const char* text;
  } cases[] = {
      {{.left_x = 0.4F}, {.left_x = 0.6F}, R"({"left_stick_x":1})"},
      {{.left_x = 0.6F}, {.left_x = 0.55F}, ""},
      {{}, {.left_x = 0.5F, .left_y = -0.5F}, ""},
      {{.right_x = 1}, {.left_y = -0.51F}, R"({"left_stick_y":-1,"right_stick_x":0})"},
      {{.right_y = -1}, {.right_y = 1}, R"({"right_stick_y":1})"},
      {{}, {.source_id = 2, .left_trigger = 1, .gyro_x = 90}, ""},
      {{.buttons = GamepadButton::Start | GamepadButton::North},
       {.buttons = GamepadButton::LT | GamepadButton::Back | GamepadButton::North, .left_x = 1},
       R"({"back":1,"left_stick_x":1,"lt":1,"start":0})"},
  };
  for (const auto& [before, after, text] : cases) EXPECT_EQ(Diff(before, after), text);
}

}  // namespace
}  // namespace cvn::test
