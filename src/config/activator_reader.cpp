#include "config/activator_reader.h"

#include <optional>
#include <string_view>
#include <utility>

#include "common/string_utils.h"
#include "config/action_parser.h"
#include "config/config_log.h"
#include "config/config_value_access.h"

namespace cvn::config {
namespace {

constexpr std::pair<std::string_view, ActivatorType> kTypes[] = {
    {"RegularPress", ActivatorType::RegularPress}, {"LongPress", ActivatorType::LongPress},
    {"StartPress", ActivatorType::StartPress},     {"ReleasePress", ActivatorType::ReleasePress},
    {"ChordedPress", ActivatorType::ChordedPress},
};

std::optional<ActivatorType> ParseType(const toml::table& entry) {
  const std::string text = GetConfigString(entry, "type", "RegularPress");
  for (const auto& [word, type] : kTypes) {
    if (StringUtils::EqualsIgnoreCase(text, word)) return type;
  }
  Log(kWarn, kTag, "未识别的 Activator 类型 \"%s\"，跳过", text.c_str());
  return std::nullopt;
}

std::vector<std::string> ParseSceneFilter(const toml::table& entry) {
  if (const toml::array* scenes = FindArray(entry, "scene_filter")) {
    return NonEmptyStringsIn(*scenes);
  }
  const std::string scene = GetConfigString(entry, "scene_filter");
  if (scene.empty()) return {};
  return {scene};
}

}  // namespace

std::vector<ActivatorConfig> ActivatorReader::ParseActivatorConfig(
    const toml::array& entries) const {
  std::vector<ActivatorConfig> activators;
  for (const toml::table& entry : TablesIn(entries)) {
    if (const auto type = ParseType(entry)) activators.push_back(ParseEntry(entry, *type));
  }
  return activators;
}

ActivatorConfig ActivatorReader::ParseEntry(const toml::table& entry, ActivatorType type) const {
  ActivatorConfig activator;
  activator.type = type;

  Action& action = activator.action;
  const std::string text = GetConfigString(entry, "action", "None");
  if (budget_.PayForAction(text, macros_)) action = ParseAction(text, macros_);
  if (action.type == ActionType::MouseMoveClick) {
    action.click_delay = GetConfigInt(entry, "click_delay", action.click_delay);
  }

  if (type == ActivatorType::LongPress) {
    activator.threshold = GetConfigInt(entry, "threshold", activator.threshold);
  } else if (type == ActivatorType::ChordedPress) {
    if (const toml::array* names = FindArray(entry, "modifiers")) {
      activator.modifiers = NonEmptyStringsIn(*names);
    }
  }
  activator.scene_filter = ParseSceneFilter(entry);
  activator.toggle = GetConfigBool(entry, "toggle", activator.toggle);
  activator.turbo = GetConfigBool(entry, "turbo", activator.turbo);
  if (activator.turbo) {
    activator.turbo_interval = GetConfigInt(entry, "turbo_interval", activator.turbo_interval);
  }
  activator.cross_action_set = GetConfigBool(entry, "cross_action_set", activator.cross_action_set);
  return activator;
}

}  // namespace cvn::config
