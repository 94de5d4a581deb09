/*
 * Reads radial menus from the mapping file in two forms and attaches the shared ones to action
 * sets. Both forms go through ParseSettings and ParseItems, which also decides whether a menu has
 * enough items to be enabled; a menu that is not enabled is dropped. Global menus land in a map by
 * id, and BindRadialMenus looks up that map for the RadialMenu actions of a set's buttons, so
 * those buttons must be parsed before it runs. The copies it makes are charged to the LoadBudget.
 */
#include "config/radial_menu_sections.h"

#include <algorithm>
#include <set>
#include <utility>

#include "common/string_utils.h"
#include "config/config_log.h"
#include "config/config_value_access.h"

namespace cvn::config {
namespace {

constexpr int kMinItems = 2;
constexpr int kMaxItems = 12;
constexpr float kMinSize = 0.1F;
constexpr float kMaxSize = 0.75F;

// What both kinds of menu have. The size is left for the caller to clamp.
RadialMenuConfig ParseSettings(const toml::table& table) {
  RadialMenuConfig menu;
  menu.stick = GetConfigString(table, "stick", menu.stick);
  menu.deadzone = GetConfigFloat(table, "deadzone", menu.deadzone);
  menu.center_threshold = GetConfigFloat(table, "center_threshold", menu.center_threshold);
  menu.hold_time = GetConfigInt(table, "hold_time", menu.hold_time);
  menu.size = GetConfigFloat(table, "size", menu.size);
  menu.position = GetConfigString(table, "position", menu.position);
  menu.opacity = std::clamp(GetConfigFloat(table, "opacity", menu.opacity), 0.0F, 1.0F);
  return menu;
}

// Takes the items that have an action, and enables the menu if they are enough. `on_no_action` is
// called for each of the others. False if elements were left over.
template <typename OnNoAction>
bool ParseItems(const toml::array& items, RadialMenuConfig& menu, OnNoAction on_no_action) {
  for (const toml::node& element : items) {
    // The limit is tested before the element is looked at: with 12 items taken, a 13th element of
    // whatever kind ends the loop with false, while a list of exactly 12 runs out and gives true.
    if (menu.items.size() == kMaxItems) return false;
    const toml::table* item = element.as_table();
    if (!item) continue;
    std::string action = GetConfigString(*item, "action");
    if (action.empty() || StringUtils::EqualsIgnoreCase(action, "none")) {
      on_no_action();
      continue;
    }
    menu.items.push_back({GetConfigString(*item, "label"), std::move(action)});
    // Recomputed after each item taken, so one item leaves the menu disabled and the second
    // enables it. Skipped elements do not count: three elements of which two have the action
    // "none" give a disabled menu.
    menu.enabled = menu.items.size() >= kMinItems;
  }
  return true;
}

// Each early return leaves the map as it was, so a later entry that is unusable does not disturb
// an earlier one with the same id.
void AddGlobalMenu(const toml::table& table, ById<RadialMenuConfig>& menus) {
  const std::string id = GetConfigString(table, "id");
  if (id.empty()) {
    Log(kError, kTag, "[[radial_menus]] 缺少 id 字段，跳过");
    return;
  }
  RadialMenuConfig menu = ParseSettings(table);
  menu.id = id;
  menu.name = GetNameOrId(table, id);
  menu.size = std::clamp(menu.size, kMinSize, kMaxSize);

  const toml::array* items = FindArray(table, "items");
  if (!items || items->empty()) {
    Log(kWarn, kTag, "径向菜单 \"%s\" items 为空，不启用", menu.name.c_str());
    return;
  }
  if (!ParseItems(*items, menu, [] {})) {
    Log(kWarn, kTag, "径向菜单 \"%s\" items 超过 %d 个，多余的将被忽略", menu.name.c_str(),
        kMaxItems);
  }
  if (!menu.enabled) {
    Log(kWarn, kTag, "径向菜单 \"%s\" items 只有 %zu 个，至少需要 %d 个，不启用", menu.name.c_str(),
        menu.items.size(), kMinItems);
    return;
  }
  Log(kInfo, kTag,
      "全局径向菜单: id=\"%s\", name=\"%s\" (stick=%s, deadzone=%.2f, hold_time=%d, %zu 项)",
      id.c_str(), menu.name.c_str(), menu.stick.c_str(), menu.deadzone, menu.hold_time,
      menu.items.size());
  // A later usable menu with the same id replaces the earlier one.
  menus[id] = std::move(menu);
}

RadialMenuConfig ParseSetMenu(const toml::table& table) {
  RadialMenuConfig menu = ParseSettings(table);
  menu.name = GetConfigString(table, "name");
  menu.trigger = GetConfigString(table, "trigger", menu.trigger);
  const std::string trigger = ClipForLog(menu.trigger);

  // The range is tested before the clamp because the messages show the value as the file gave it;
  // 0.9, for example, is reported and then becomes 0.75.
  if (menu.size < kMinSize) {
    Log(kWarn, kTag, "径向菜单 trigger=%s size=%.2f 小于最小值 0.1，已修正为 0.1", trigger.c_str(),
        menu.size);
  } else if (menu.size > kMaxSize) {
    Log(kWarn, kTag, "径向菜单 trigger=%s size=%.2f 大于最大值 0.75，已修正为 0.75",
        trigger.c_str(), menu.size);
  }
  menu.size = std::clamp(menu.size, kMinSize, kMaxSize);

  const toml::array* items = FindArray(table, "items");
  if (!items || items->empty()) {
    Log(kInfo, kTag, "径向菜单 trigger=%s items 为空，不启用", trigger.c_str());
    return menu;
  }
  const auto on_no_action = [&] {
    Log(kWarn, kTag, "径向菜单 trigger=%s items[%d] action 为空或 None，跳过", trigger.c_str(),
        static_cast<int>(menu.items.size()));
  };
  if (!ParseItems(*items, menu, on_no_action)) {
    Log(kWarn, kTag, "径向菜单 trigger=%s items 超过 %d 个，多余的将被忽略", trigger.c_str(),
        kMaxItems);
  }
  if (menu.enabled) {
    Log(kInfo, kTag,
        "径向菜单已启用: trigger=%s, stick=%s, deadzone=%.2f, hold_time=%d, size=%.2f, pos=%s, opacity=%.2f, %zu 个菜单项",
        trigger.c_str(), menu.stick.c_str(), menu.deadzone, menu.hold_time, menu.size,
        menu.position.c_str(), menu.opacity, menu.items.size());
  } else if (!menu.items.empty()) {
    Log(kWarn, kTag, "径向菜单 trigger=%s items 只有 %zu 个，至少需要 %d 个才有选择意义，不启用",
        trigger.c_str(), menu.items.size(), kMinItems);
  }
  return menu;
}

std::vector<RadialMenuConfig> ParseSetMenus(const toml::array& section) {
  std::vector<RadialMenuConfig> menus;
  std::set<std::string> triggers;
  for (const toml::table& table : TablesIn(section)) {
    RadialMenuConfig menu = ParseSetMenu(table);
    // This comes before the trigger is recorded, so a disabled menu does not claim its trigger and
    // a later usable one can still have it.
    if (!menu.enabled) continue;
    // Triggers are compared in lower case, so "LT" and "lt" collide and the first usable menu is
    // kept.
    if (triggers.insert(StringUtils::ToLower(menu.trigger)).second) {
      menus.push_back(std::move(menu));
    } else {
      Log(kWarn, kTag, "径向菜单 trigger=%s 重复定义，只保留第一个", menu.trigger.c_str());
    }
  }
  Log(kInfo, kTag, "解析到 %zu 个径向菜单（新格式 [[radial_menus]]）", menus.size());
  return menus;
}

void BindToButton(const ById<RadialMenuConfig>& menus, ButtonConfig& button, ActionSetConfig& set,
                  LoadBudget& budget) {
  // Per button: two activators of one button that name the same menu share one copy, while another
  // button that names it gets its own, since a copy holds a single trigger.
  std::set<std::string> bound;
  for (ActivatorConfig& activator : button.activators) {
    Action& action = activator.action;
    // Once the budget is exhausted the remaining references are left as they are, neither bound
    // nor turned into None.
    if (action.type != ActionType::RadialMenu || budget.exhausted()) continue;
    const std::string set_name = ClipForLog(set.name);
    const std::string source = ClipForLog(button.source);
    const auto menu = menus.find(action.radial_menu);
    if (menu == menus.end()) {
      Log(kWarn, kTag,
          "操作集 \"%s\" 按键 \"%s\" 引用的径向菜单 \"%s\" 未在全局 [[radial_menus]] 中定义，该 radial_menu action 将被置为无效，跳过该引用",
          set_name.c_str(), source.c_str(), action.radial_menu.c_str());
      action.type = ActionType::None;
      action.radial_menu.clear();
    } else if (bound.insert(action.radial_menu).second) {
      Log(kInfo, kTag, "操作集 \"%s\": 径向菜单 id=\"%s\" 绑定到触发键 \"%s\"", set_name.c_str(),
          action.radial_menu.c_str(), source.c_str());
      // The reference stays good only until radial_menus grows again, so the copy is finished and
      // paid for before the next activator.
      RadialMenuConfig& copy = set.bindings.radial_menus.emplace_back(menu->second);
      copy.trigger = button.source;
      budget.PayForCopy(copy);
    }
  }
}

}  // namespace

ById<RadialMenuConfig> ParseGlobalRadialMenus(const toml::table& root) {
  const toml::array* section = FindArray(root, "radial_menus");
  if (!section) return {};
  ById<RadialMenuConfig> menus;
  for (const toml::table& table : TablesIn(*section)) AddGlobalMenu(table, menus);
  Log(kInfo, kTag, "解析全局 [[radial_menus]] 完成: %zu 个菜单", menus.size());
  return menus;
}

std::vector<RadialMenuConfig> ParseSetRadialMenus(const toml::table& set) {
  const toml::array* section = FindArray(set, "radial_menus");
  // An array with elements wins over the single table, even if none of its menus proves usable; an
  // empty array falls through to the single form.
  if (section && !section->empty()) return ParseSetMenus(*section);

  const toml::table* single = FindTable(set, "radial_menu");
  if (!single) return {};
  Log(kInfo, kTag, "检测到旧格式 [radial_menu]，兼容解析为单个菜单");
  const RadialMenuConfig menu = ParseSetMenu(*single);
  if (!menu.enabled) return {};
  return {menu};
}

void BindRadialMenus(const ById<RadialMenuConfig>& menus, ActionSetConfig& set,
                     LoadBudget& budget) {
  for (ButtonConfig& button : set.bindings.buttons) BindToButton(menus, button, set, budget);
}

}  // namespace cvn::config
