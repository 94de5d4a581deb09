/*
 * Checks the conversion between names and codes for keys and gamepad buttons in both directions,
 * along with the warnings for unknown names. Blanks and case are covered too, and the display
 * names are parsed back so that the two directions can't drift apart.
 */
#include "config/key_utils.h"

#include <gmock/gmock.h>

#include <utility>

#include "common/gamepad_state.h"
#include "support/log_capture.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace KeyUtils;

TEST(KeyUtils, KeyNamesGiveTheirCodesWithoutALine) {
  // Mouse and wheel names give 0 without a warning, since they are known but have no key code
  // here. What follows a valid F number is ignored, so F5x reads as F5.
  constexpr std::pair<const char*, int> kCases[] = {
      {" sPACE\t", 0x20}, {"a", 0x41},   {"Z", 0x5A},   {"7", 0x37},    {"f", 0x46},
      {"F1", 0x70},       {"f05", 0x74}, {"F5x", 0x74}, {"F12", 0x7B},  {"esc", 0x1B},
      {"RAlt", 0xA5},     {"", 0},       {"None", 0},   {"LButton", 0}, {"wheelup", 0},
  };
  const LogCapture log;
  for (const auto& [name, vk] : kCases) EXPECT_EQ(ParseKeyName(name), vk) << name;
  EXPECT_THAT(log.lines(), IsEmpty());
}

TEST(KeyUtils, UnknownNamesAreReportedAsWritten) {
  LogCapture log;
  for (const std::string name : {"f0", "F13", "f-1", "F012", " Ctrl ", "[", "é", "%s"}) {
    EXPECT_EQ(ParseKeyName(name), 0) << name;
    EXPECT_THAT(log.Take(),
                ElementsAre("[WARN ][KeyUtils] 未识别的按键名称 \"" + name + "\"，将不映射"));
  }
  // Unlike with keys, an empty name or "none" is reported for a button.
  for (const std::string name : {"A", "", "none"}) {
    EXPECT_EQ(ParseGamepadButton(name), 0U) << name;
    EXPECT_THAT(log.Take(), ElementsAre("[WARN ][KeyUtils] 未识别的手柄按键名称 \"" + name + "\""));
  }
}

TEST(KeyUtils, DisplayNamesParseBack) {
  int keys = 0;
  for (std::uint16_t vk = 1; vk < 0x200; ++vk) {
    const std::string name = KeyNameFromVk(vk);
    if (name.starts_with("VK(")) continue;
    EXPECT_EQ(ParseKeyName(name), vk) << name;
    ++keys;
  }
  // Letters, digits, F1 to F12, and 21 other named keys.
  EXPECT_EQ(keys, 26 + 10 + 12 + 21);
  EXPECT_EQ(KeyNameFromVk(0x1B), "Escape");
  EXPECT_EQ(KeyNameFromVk(0x7C), "VK(0x007C)");
  EXPECT_EQ(KeyNameFromVk(0), "None");

  std::uint32_t buttons = 0;
  // The shift pushes the bit out after the 32nd round, leaving 0 and ending the loop.
  for (std::uint32_t mask = 1; mask != 0; mask <<= 1) {
    const std::string name = GamepadButtonName(mask);
    if (!name.starts_with("Unknown(")) buttons |= ParseGamepadButton(name) & mask;
  }
  // Bits 0 to 9 and 12 to 19 have names that parse back; 10 and 11 have none.
  EXPECT_EQ(buttons, 0xFF3FFU);
  EXPECT_EQ(GamepadButtonName(0x400), "Unknown(0x0400)");
  EXPECT_EQ(ParseGamepadButton(" lt "), GamepadButton::LT);
}

}  // namespace
}  // namespace cvn::test
