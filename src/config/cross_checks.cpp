#include "config/cross_checks.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/string_utils.h"
#include "config/config_log.h"
#include "config/key_utils.h"

// The sub-layer check ignores the case of names and the others do not. Existing files rely on that.
namespace cvn::config {
namespace {

using Names = std::set<std::string>;

void CheckRadialTriggerConflicts(const Names& modifiers, ActionSetBindings& bindings) {
  for (RadialMenuConfig& menu : bindings.radial_menus) {
    if (!modifiers.contains(menu.trigger)) continue;
    Log(kError, kTag,
        "配置冲突: \"%s\" 同时被配置为径向菜单触发键和 ChordedPress 修饰键，两者互斥，该菜单将被禁用",
        menu.trigger.c_str());
    menu.enabled = false;
  }
}

// What else a held button may mean, by its lower-cased name.
struct HoldUses {
  bool sub_layer = false;
  bool long_press = false;
  bool modifier = false;
  bool radial_menu = false;
};

std::map<std::string, HoldUses> CollectHoldUses(const Names& modifiers,
                                                const ActionSetBindings& bindings) {
  std::map<std::string, HoldUses> uses;
  for (const ButtonConfig& button : bindings.buttons) {
    uses[StringUtils::ToLower(button.source)].long_press =
        std::ranges::count(button.activators, ActivatorType::LongPress, &ActivatorConfig::type) > 0;
  }
  for (const std::string& name : modifiers) uses[StringUtils::ToLower(name)].modifier = true;
  for (const RadialMenuConfig& menu : bindings.radial_menus) {
    if (menu.enabled) uses[StringUtils::ToLower(menu.trigger)].radial_menu = true;
  }
  return uses;
}

// Only reports: both sides of each conflict stay.
void CheckSubLayerTriggerConflicts(const Names& modifiers, const ActionSetBindings& bindings) {
  if (bindings.sub_layers.empty()) return;
  auto uses_by_key = CollectHoldUses(modifiers, bindings);
  for (const SubLayerConfig& layer : bindings.sub_layers) {
    if (layer.trigger_type != SubLayerTriggerType::KeyTrigger) continue;
    const char* name = layer.name.c_str();
    const char* key = layer.trigger_key.c_str();
    HoldUses& uses = uses_by_key[StringUtils::ToLower(layer.trigger_key)];
    if (uses.sub_layer) {
      Log(kError, kTag,
          "配置冲突: 子层 \"%s\" 的 trigger_key=\"%s\" 与其他子层重复，同一按键不能同时触发多个子层",
          name, key);
    }
    if (uses.long_press) {
      Log(kError, kTag,
          "配置冲突: 子层 \"%s\" 的 trigger_key=\"%s\" 同时配置了 LongPress，按住语义已被子层激活占用，两者互斥",
          name, key);
    }
    if (uses.modifier) {
      Log(kError, kTag,
          "配置冲突: 子层 \"%s\" 的 trigger_key=\"%s\" 同时被用作 ChordedPress 修饰键，两者互斥",
          name, key);
    }
    if (uses.radial_menu) {
      Log(kError, kTag,
          "配置冲突: 子层 \"%s\" 的 trigger_key=\"%s\" 同时被用作径向菜单触发键，两者互斥", name,
          key);
    }
    uses.sub_layer = true;
  }
}

// Adds an entry that does nothing. False if the name is no button's.
bool AddIdleButton(const std::string& name, std::vector<ButtonConfig>& buttons) {
  const std::uint32_t mask = KeyUtils::ParseGamepadButton(name);
  if (mask != 0) buttons.push_back({name, {ActivatorConfig()}, mask});
  return mask != 0;
}

Names SourcesOf(const std::vector<ButtonConfig>& buttons) {
  Names sources;
  for (const ButtonConfig& button : buttons) sources.insert(button.source);
  return sources;
}

void AddMissingModifierButtons(const Names& modifiers, ActionSetBindings& bindings) {
  const Names declared = SourcesOf(bindings.buttons);
  for (const std::string& name : modifiers) {
    if (declared.contains(name)) continue;
    if (AddIdleButton(name, bindings.buttons)) {
      Log(kInfo, kTag,
          "ChordedPress 修饰键 \"%s\" 未在 [[buttons]] 中声明，已自动补充 ButtonConfig",
          name.c_str());
    } else {
      Log(kWarn, kTag, "ChordedPress 修饰键 \"%s\" 不是有效的按键名，无法自动补充 ButtonConfig",
          name.c_str());
    }
  }
}

// No two of a set's own menus share a trigger, so none needs an entry that was added for another.
void AddMissingRadialTriggerButtons(ActionSetBindings& bindings) {
  const Names declared = SourcesOf(bindings.buttons);
  for (const RadialMenuConfig& menu : bindings.radial_menus) {
    if (!menu.enabled || declared.contains(menu.trigger)) continue;
    if (AddIdleButton(menu.trigger, bindings.buttons)) {
      Log(kInfo, kTag,
          "径向菜单 \"%s\" 的触发键 %s 未在 [[buttons]] 中声明，已自动补充 ButtonConfig",
          menu.name.c_str(), menu.trigger.c_str());
    } else {
      Log(kWarn, kTag,
          "径向菜单 \"%s\" 的触发键 \"%s\" 不是有效的按键名，无法自动补充 ButtonConfig",
          menu.name.c_str(), menu.trigger.c_str());
    }
  }
}

}  // namespace

void RunCrossChecks(ActionSetBindings& bindings) {
  const Names modifiers = CollectChordedModifiers(bindings);
  CheckRadialTriggerConflicts(modifiers, bindings);
  CheckSubLayerTriggerConflicts(modifiers, bindings);
  AddMissingModifierButtons(modifiers, bindings);
  AddMissingRadialTriggerButtons(bindings);
}

}  // namespace cvn::config
