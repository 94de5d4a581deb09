#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <utility>

#include "config/config_log.h"
#include "config/config_value_access.h"
#include "config/input_sections.h"
#include "config/key_utils.h"

namespace cvn::config {
namespace {

CVN_PRINTF(2) void AppendPiece(std::string& text, const char* format, ...) {
  char piece[256];
  std::va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(piece, sizeof piece, format, arguments);
  va_end(arguments);
  text += piece;
}

const char* StringOrNull(const toml::table& table, std::string_view key) {
  const std::string* text = FindString(table, key);
  return text ? text->c_str() : "NULL";
}

std::string DumpEntry(const toml::table& entry, int index) {
  const toml::array* activators = FindArray(entry, "activators");
  std::string dump;
  AppendPiece(dump, "条目[%d] source=%s, has_activators=%s", index, StringOrNull(entry, "source"),
              activators ? "true" : "false");
  if (!activators) {
    AppendPiece(dump, ", action=%s", StringOrNull(entry, "action"));
    return dump;
  }
  AppendPiece(dump, ", activators_count=%zu", activators->size());
  for (std::size_t i = 0; i < activators->size(); ++i) {
    if (const toml::table* activator = (*activators)[i].as_table()) {
      AppendPiece(dump, "\n  [%zu] type=%s, action=%s", i, StringOrNull(*activator, "type"),
                  StringOrNull(*activator, "action"));
    }
  }
  return dump;
}

std::optional<ButtonConfig> ParseEntry(const toml::table& entry, Owner owner,
                                       const ActivatorReader& reader) {
  const bool in_set = owner == Owner::kActionSet;
  const std::string* source = FindString(entry, "source");
  if (!source) {
    Log(kWarn, kTag,
        in_set ? "[[buttons]] 条目缺少 source 字段，跳过"
               : "[[sub_layer.buttons]] 条目缺少 source 字段，跳过");
    return std::nullopt;
  }
  const std::uint32_t mask = KeyUtils::ParseGamepadButton(*source);
  if (mask == 0) return std::nullopt;

  const toml::array* activators = FindArray(entry, "activators");
  if (!activators) {
    Log(kError, kTag,
        in_set
            ? "按键 \"%s\" 缺少 [[buttons.activators]] 数组，不支持简写模式（action=\"...\"），请使用完整模式"
            : "子层按键 \"%s\" 缺少 [[sub_layers.buttons.activators]] 数组，不支持简写模式（action=\"...\"），请使用完整模式",
        source->c_str());
    return std::nullopt;
  }
  ButtonConfig button{*source, reader.ParseActivatorConfig(*activators), mask};
  Log(kInfo, kTag,
      in_set ? "按键映射: %s → %zu 个 Activator（完整模式）"
             : "子层按键映射: %s → %zu 个 Activator",
      source->c_str(), button.activators.size());
  return button;
}

void Merge(ButtonConfig button, std::vector<ButtonConfig>& buttons) {
  const auto first = std::ranges::find(buttons, button.button, &ButtonConfig::button);
  if (first == buttons.end()) {
    buttons.push_back(std::move(button));
  } else {
    std::ranges::move(button.activators, std::back_inserter(first->activators));
  }
}

}  // namespace

std::vector<ButtonConfig> ParseButtons(const toml::table& table, Owner owner,
                                       const ActivatorReader& reader) {
  const toml::array* section = FindArray(table, "buttons");
  if (!section) return {};
  const bool dumps = owner == Owner::kActionSet && IsLogged(kDebug);
  if (dumps) Log(kDebug, kTag, "buttons 数组共 %zu 个条目", section->size());

  std::vector<ButtonConfig> buttons;
  int index = 0;
  for (const toml::table& entry : TablesIn(*section)) {
    if (dumps) Log(kDebug, kTag, "%s", DumpEntry(entry, index++).c_str());
    if (auto button = ParseEntry(entry, owner, reader)) Merge(std::move(*button), buttons);
  }
  return buttons;
}

}  // namespace cvn::config
