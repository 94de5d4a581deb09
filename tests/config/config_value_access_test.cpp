/*
 * Runs one value after another through the integer, number and boolean getters, to pin down which
 * TOML types convert into which and when the caller's default comes back instead.
 */
#include "config/config_value_access.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cvn::test {
namespace {

TEST(ConfigValueAccess, ConvertsWhatLosesNothingAndOtherwiseGivesTheDefault) {
  constexpr std::int32_t kNoInt = 42;
  constexpr std::nullopt_t kNone = std::nullopt;
  // 9007199254740993 is 2^53 + 1, which a double can't hold, so it gives no number, while 2^53
  // converts exactly.
  const struct {
    const char* value;
    std::int32_t as_int;
    std::optional<double> as_number;
    std::optional<bool> as_bool;
  } cases[] = {
      {"0", 0, 0, false},
      {"-2147483648", -2147483648, -2147483648.0, true},
      {"2147483648", kNoInt, 2147483648.0, true},
      {"9007199254740992", kNoInt, 0x1p53, true},
      {"9007199254740993", kNoInt, kNone, true},
      {"3.0", 3, 3, kNone},
      {"3.5", kNoInt, 3.5, kNone},
      {"1e30", kNoInt, 1e30, kNone},
      {"-inf", kNoInt, -INFINITY, kNone},
      {"nan", kNoInt, kNone, kNone},
      {"true", 1, kNone, true},
      {"'3'", kNoInt, kNone, kNone},
      {"[1]", kNoInt, kNone, kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const toml::table table = toml::parse(std::string("key = ") + c.value);
    EXPECT_EQ(config::GetConfigInt(table, "key", kNoInt), c.as_int);
    EXPECT_EQ(config::FindNumber(table, "key"), c.as_number);
    // Asked with both defaults, since with one alone a fallback could pass for a converted value.
    EXPECT_EQ(config::GetConfigBool(table, "key", false), c.as_bool.value_or(false));
    EXPECT_EQ(config::GetConfigBool(table, "key", true), c.as_bool.value_or(true));
    // Keys are case-sensitive, so this lookup finds nothing.
    EXPECT_EQ(config::GetConfigInt(table, "Key", kNoInt), kNoInt);
  }
}

}  // namespace
}  // namespace cvn::test
