#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/toml_library.h"

// Typed reads of a table's members. A value of the wrong type counts as absent; nothing is logged.
namespace cvn::config {

const toml::table* FindTable(const toml::table& table, std::string_view key);
const toml::array* FindArray(const toml::table& table, std::string_view key);
const std::string* FindString(const toml::table& table, std::string_view key);
// An integer, a float with an integral value, or a boolean as 0 or 1.
std::optional<std::int64_t> FindInteger(const toml::table& table, std::string_view key);
// A float other than nan, which would slip through every clamp, or an integer up to 2^53.
std::optional<double> FindNumber(const toml::table& table, std::string_view key);

// Also takes an integer, as true unless it is 0.
bool GetConfigBool(const toml::table& table, std::string_view key, bool fallback);
std::string GetConfigString(const toml::table& table, std::string_view key,
                            std::string_view fallback = "");
// As FindInteger, within 32 bits.
std::int32_t GetConfigInt(const toml::table& table, std::string_view key, std::int32_t fallback);
// As FindNumber.
double GetConfigDouble(const toml::table& table, std::string_view key, double fallback);
// The same, rounded to single precision.
float GetConfigFloat(const toml::table& table, std::string_view key, float fallback);
// The `name` of a definition, which goes by its id where that is absent or empty.
std::string GetNameOrId(const toml::table& table, const std::string& id);

// The elements of one type, in order.
std::vector<std::reference_wrapper<const toml::table>> TablesIn(const toml::array& array);
std::vector<std::string> StringsIn(const toml::array& array);
std::vector<std::string> NonEmptyStringsIn(const toml::array& array);

bool HoldsOnlyStrings(const toml::array& array);

}  // namespace cvn::config
