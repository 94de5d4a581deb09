#include "config/action_set_header.h"

#include <utility>

#include "config/action_parser.h"
#include "config/config_log.h"
#include "config/config_value_access.h"

namespace cvn::config {
namespace {

constexpr std::int32_t kDefaultActivePriority = 1;

void LogZeroPriority(const ActionSetConfig& set) {
  const char* name = set.name.c_str();
  if (set.trigger == TriggerCondition::CursorVisible) {
    Log(kError, kTag,
        "操作集 \"%s\" trigger=cursor_visible 不允许 active_priority=0（语义：cursor_visible 与其他操作集统一参与优先级调度，必须 >=1）",
        name);
  } else if (set.trigger == TriggerCondition::KeyPress) {
    Log(kError, kTag,
        "操作集 \"%s\" trigger=key_press 不允许 active_priority=0（语义冲突：key_press 表示手动高优先级抢占）",
        name);
  } else {
    Log(kError, kTag,
        "操作集 \"%s\" trigger=scene_recognition 不允许 active_priority=0（语义冲突：scene_recognition 表示场景驱动高优先级抢占）",
        name);
  }
}

// The default set has priority 0, and every other set more.
bool ParsePriority(const toml::table& table, ActionSetConfig& set) {
  const char* name = set.name.c_str();
  const bool is_default = set.trigger == TriggerCondition::Default;
  if (!table.contains("active_priority")) {
    if (table.contains("priority")) {
      Log(kError, kTag, "操作集 \"%s\" 不支持 priority 字段，请使用 active_priority", name);
      return false;
    }
    if (!is_default) set.active_priority = kDefaultActivePriority;
    return true;
  }

  const auto value = FindInteger(table, "active_priority");
  const long long priority = value.value_or(0);
  if (!is_default && priority < 0) {
    Log(kError, kTag, "操作集 \"%s\" active_priority=%lld 非法（必须为非负整数）", name, priority);
    return false;
  }
  if (!value || !std::in_range<std::int32_t>(priority)) {
    Log(kError, kTag, "操作集 \"%s\" active_priority 字段必须为整数", name);
    return false;
  }
  if (is_default) {
    if (priority != 0) {
      Log(kInfo, kTag,
          "[Config] 'active_priority=%lld' ignored for trigger=default (操作集 \"%s\")，已强制为 0",
          priority, name);
    }
    return true;
  }
  if (priority == 0) {
    LogZeroPriority(set);
    return false;
  }
  set.active_priority = static_cast<std::int32_t>(priority);
  return true;
}

bool ParseTriggerScenes(const toml::table& table, ActionSetConfig& set) {
  const char* name = set.name.c_str();
  const toml::array* scenes = FindArray(table, "trigger_scene");
  if (!scenes) {
    Log(kError, kTag,
        "操作集 \"%s\" trigger=\"scene_recognition\" 必须指定 trigger_scene 字段，且需以数组形式书写：trigger_scene = [\"sceneA\", \"sceneB\"]",
        name);
    return false;
  }
  if (!HoldsOnlyStrings(*scenes)) {
    Log(kError, kTag, "操作集 \"%s\" trigger_scene 数组元素必须为字符串", name);
    return false;
  }
  set.trigger_scene = NonEmptyStringsIn(*scenes);
  if (set.trigger_scene.empty()) {
    Log(kError, kTag, "操作集 \"%s\" trigger=\"scene_recognition\" 的 trigger_scene 数组为空",
        name);
    return false;
  }
  return true;
}

}  // namespace

bool ParseActionSetHeader(const toml::table& table, ActionSetConfig& set) {
  const std::string trigger = GetConfigString(table, "trigger", "default");
  set.name = GetConfigString(table, "name", "unnamed");
  set.trigger = ParseTriggerCondition(trigger);
  set.param = GetConfigString(table, "param");
  if (!ParsePriority(table, set)) return false;
  Log(kInfo, kTag, "加载操作集 \"%s\" (trigger=%s, active_priority=%d)", set.name.c_str(),
      trigger.c_str(), set.active_priority);

  if (set.trigger == TriggerCondition::KeyPress) {
    set.hold_time = GetConfigInt(table, "hold_time", set.hold_time);
  }
  return set.trigger != TriggerCondition::SceneRecognition || ParseTriggerScenes(table, set);
}

}  // namespace cvn::config
