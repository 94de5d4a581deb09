#include "config/toggle_key_checks.h"

#include <algorithm>

#include "common/string_utils.h"
#include "config/config_log.h"
#include "config/key_utils.h"

namespace cvn::config {
namespace {

struct ToggleKey {
  bool IsCalled(const std::string& other) const {
    return StringUtils::EqualsIgnoreCase(name, other);
  }

  std::string name;  // As the first set that uses it writes it.
  std::string logged_name;
  std::uint32_t mask;
  std::size_t further_sets = 0;
};

std::vector<ToggleKey> CollectToggleKeys(const std::vector<ActionSetConfig>& sets) {
  std::vector<ToggleKey> keys;
  for (const ActionSetConfig& set : sets) {
    if (set.trigger != TriggerCondition::KeyPress || set.param.empty()) continue;
    const std::uint32_t mask = KeyUtils::ParseGamepadButton(set.param);
    if (mask == 0) {
      Log(kWarn, kTag,
          "Toggle 键名 \"%s\" 无法识别为有效的手柄按键，跳过该 key_press 操作集的 Toggle 逻辑",
          set.param.c_str());
    } else if (const auto key = std::ranges::find(keys, mask, &ToggleKey::mask);
               key != keys.end()) {
      ++key->further_sets;
    } else {
      keys.push_back({set.param, ClipForLog(set.param), mask});
    }
  }
  // Despite the message, the key toggles the last of these sets. Existing files rely on that.
  for (const ToggleKey& key : keys) {
    for (std::size_t i = 0; i < key.further_sets; ++i) {
      Log(kWarn, kTag,
          "Toggle 键 \"%s\" 被多个 key_press 操作集使用，保留第一个，后续的 key_press 触发失效",
          key.logged_name.c_str());
    }
  }
  return keys;
}

void FreeFromButton(const ToggleKey& key, const char* set_name, ButtonConfig& button) {
  const auto is_long_press = [](const ActivatorConfig& activator) {
    return activator.type == ActivatorType::LongPress;
  };
  if (button.button == key.mask) {
    if (const std::size_t removed = std::erase_if(button.activators, is_long_press)) {
      Log(kWarn, kTag,
          "Toggle 键 \"%s\" 在操作集 \"%s\" 中配置了 LongPress，长按语义已被操作集切换占用，已移除 %zu 个 LongPress activator",
          key.logged_name.c_str(), set_name, removed);
    }
  }
  const auto is_key = [&](const std::string& modifier) { return key.IsCalled(modifier); };
  for (ActivatorConfig& activator : button.activators) {
    if (std::erase_if(activator.modifiers, is_key) == 0) continue;
    Log(kWarn, kTag,
        "Toggle 键 \"%s\" 在操作集 \"%s\" 中被用作 ChordedPress 修饰键，已移除冲突的修饰键引用",
        key.logged_name.c_str(), set_name);
  }
}

void FreeFromSet(const ToggleKey& key, ActionSetConfig& set) {
  const std::string set_name = ClipForLog(set.name);
  for (ButtonConfig& button : set.bindings.buttons) FreeFromButton(key, set_name.c_str(), button);

  for (RadialMenuConfig& menu : set.bindings.radial_menus) {
    if (!menu.enabled || !key.IsCalled(menu.trigger)) continue;
    Log(kWarn, kTag,
        "Toggle 键 \"%s\" 在操作集 \"%s\" 中被用作径向菜单触发键，径向菜单长按语义与操作集切换冲突，已禁用该菜单",
        key.logged_name.c_str(), set_name.c_str());
    menu.enabled = false;
  }

  std::erase_if(set.bindings.sub_layers, [&](const SubLayerConfig& layer) {
    if (!key.IsCalled(layer.trigger_key)) return false;
    Log(kWarn, kTag,
        "Toggle 键 \"%s\" 在操作集 \"%s\" 中被用作子层 \"%s\" 的触发键，子层按住语义与操作集切换冲突，已移除该子层",
        key.logged_name.c_str(), set_name.c_str(), layer.name.c_str());
    return true;
  });
}

}  // namespace

void CheckToggleKeyConstraints(MappingConfig& config) {
  for (const ToggleKey& key : CollectToggleKeys(config.action_sets)) {
    for (ActionSetConfig& set : config.action_sets) FreeFromSet(key, set);
    Log(kInfo, kTag, "Toggle 键 \"%s\" 约束检查通过 (hold_time 由操作集配置)",
        key.logged_name.c_str());
  }
}

}  // namespace cvn::config
