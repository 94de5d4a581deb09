#include "config/config_value_access.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cvn::config {

const toml::table* FindTable(const toml::table& table, std::string_view key) {
  return table[key].as_table();
}

const toml::array* FindArray(const toml::table& table, std::string_view key) {
  return table[key].as_array();
}

const std::string* FindString(const toml::table& table, std::string_view key) {
  const auto* value = table[key].as_string();
  return value ? &value->get() : nullptr;
}

std::optional<std::int64_t> FindInteger(const toml::table& table, std::string_view key) {
  const auto node = table[key];
  // toml++ converts a float before it asks whether it fits.
  if (const auto* value = node.as_floating_point()) {
    constexpr double kLimit = 0x1p63;
    if (value->get() < -kLimit || value->get() >= kLimit) return std::nullopt;
  }
  return node.value<std::int64_t>();
}

std::optional<double> FindNumber(const toml::table& table, std::string_view key) {
  const auto value = table[key].value<double>();
  return value && !std::isnan(*value) ? value : std::nullopt;
}

bool GetConfigBool(const toml::table& table, std::string_view key, bool fallback) {
  return table[key].value<bool>().value_or(fallback);
}

std::string GetConfigString(const toml::table& table, std::string_view key,
                            std::string_view fallback) {
  const std::string* text = FindString(table, key);
  return text ? *text : std::string(fallback);
}

std::int32_t GetConfigInt(const toml::table& table, std::string_view key, std::int32_t fallback) {
  const auto value = FindInteger(table, key);
  return value && std::in_range<std::int32_t>(*value) ? static_cast<std::int32_t>(*value)
                                                      : fallback;
}

double GetConfigDouble(const toml::table& table, std::string_view key, double fallback) {
  return FindNumber(table, key).value_or(fallback);
}

float GetConfigFloat(const toml::table& table, std::string_view key, float fallback) {
  return static_cast<float>(GetConfigDouble(table, key, fallback));
}

std::string GetNameOrId(const toml::table& table, const std::string& id) {
  const std::string* name = FindString(table, "name");
  return name && !name->empty() ? *name : id;
}

std::vector<std::reference_wrapper<const toml::table>> TablesIn(const toml::array& array) {
  std::vector<std::reference_wrapper<const toml::table>> tables;
  for (const toml::node& element : array) {
    if (const toml::table* table = element.as_table()) tables.emplace_back(*table);
  }
  return tables;
}

std::vector<std::string> StringsIn(const toml::array& array) {
  std::vector<std::string> strings;
  for (const toml::node& element : array) {
    if (const auto* value = element.as_string()) strings.push_back(value->get());
  }
  return strings;
}

std::vector<std::string> NonEmptyStringsIn(const toml::array& array) {
  std::vector<std::string> strings = StringsIn(array);
  std::erase(strings, "");
  return strings;
}

bool HoldsOnlyStrings(const toml::array& array) {
  return std::all_of(array.begin(), array.end(), std::mem_fn(&toml::node::is_string));
}

}  // namespace cvn::config
