/*
 * Reads an action set's sub-layers, each of which needs a name and exactly one kind of trigger.
 * ParseSubLayer fills in the trigger key and scenes first, lets ParseTriggerType read the type or
 * infer it from them, and has CheckTrigger test that the result is consistent. An entry that fails
 * is logged and left out without affecting the others. Only after these checks are the overrides
 * parsed with the caller's ActivatorReader and the summary logged.
 */
#include "config/sub_layer_sections.h"

#include <utility>

#include "config/config_log.h"
#include "config/config_value_access.h"
#include "config/input_sections.h"
#include "config/key_utils.h"

namespace cvn::config {
namespace {

// False means that the whole layer must be skipped. Whether the scenes are declared is not tested
// here; CheckSceneReferences does that on the finished configuration.
bool ParseTriggerScenes(const toml::table& entry, SubLayerConfig& layer) {
  if (FindString(entry, "trigger_scene")) {
    Log(kWarn, kTag,
        "[[sub_layers]] \"%s\" trigger_scene 必须以数组形式书写：trigger_scene = [\"sceneA\", \"sceneB\"]，跳过该子层",
        layer.name.c_str());
    return false;
  }
  const toml::array* scenes = FindArray(entry, "trigger_scene");
  if (!scenes) return true;
  if (!HoldsOnlyStrings(*scenes)) {
    Log(kWarn, kTag, "[[sub_layers]] \"%s\" trigger_scene 数组元素必须为字符串，跳过该子层",
        layer.name.c_str());
    return false;
  }
  layer.trigger_scene = NonEmptyStringsIn(*scenes);
  return true;
}

// An explicit type is accepted here even if the matching field is empty; CheckTrigger catches
// that. The spelling must match exactly, case included.
bool ParseTriggerType(const toml::table& entry, SubLayerConfig& layer) {
  const char* name = layer.name.c_str();
  const std::string type = GetConfigString(entry, "trigger_type");
  if (type == "key_trigger") {
    layer.trigger_type = SubLayerTriggerType::KeyTrigger;
  } else if (type == "scene_trigger") {
    layer.trigger_type = SubLayerTriggerType::SceneTrigger;
  } else if (!type.empty()) {
    Log(kWarn, kTag,
        "[[sub_layers]] \"%s\" trigger_type 必须为 \"key_trigger\" 或 \"scene_trigger\"，当前值: \"%s\"，跳过该子层",
        name, type.c_str());
    return false;
  } else if (!layer.trigger_key.empty()) {
    // The key is tried first, so an entry with both a key and scenes passes as KeyTrigger here and
    // is then refused by CheckTrigger.
    layer.trigger_type = SubLayerTriggerType::KeyTrigger;
    Log(kDebug, kTag, "[[sub_layers]] \"%s\" 自动推断 trigger_type=key_trigger", name);
  } else if (!layer.trigger_scene.empty()) {
    layer.trigger_type = SubLayerTriggerType::SceneTrigger;
    Log(kDebug, kTag, "[[sub_layers]] \"%s\" 自动推断 trigger_type=scene_trigger", name);
  } else {
    Log(kWarn, kTag,
        "[[sub_layers]] \"%s\" 未指定 trigger_type，且 trigger_key 和 trigger_scene 均为空，无法推断触发类型，跳过该子层",
        name);
    return false;
  }
  return true;
}

bool CheckTrigger(const SubLayerConfig& layer) {
  const char* name = layer.name.c_str();
  const bool by_key = layer.trigger_type == SubLayerTriggerType::KeyTrigger;
  // Filling in both fields is refused even with an explicit trigger_type, so the type cannot be
  // used to choose between them.
  if (!layer.trigger_key.empty() && !layer.trigger_scene.empty()) {
    Log(kWarn, kTag,
        "[[sub_layers]] \"%s\" 同时配置了 trigger_key 和 trigger_scene，二者互斥，只能选择一种触发方式，跳过该子层",
        name);
  } else if (by_key && layer.trigger_key.empty()) {
    Log(kWarn, kTag,
        "[[sub_layers]] \"%s\" trigger_type=\"key_trigger\" 但未指定 trigger_key，跳过该子层",
        name);
  } else if (by_key && KeyUtils::ParseGamepadButton(layer.trigger_key) == 0) {
    Log(kWarn, kTag, "[[sub_layers]] \"%s\" trigger_key=\"%s\" 不是有效的手柄按键名，跳过该子层",
        name, layer.trigger_key.c_str());
  } else if (!by_key && layer.trigger_scene.empty()) {
    Log(kWarn, kTag,
        "[[sub_layers]] \"%s\" trigger_type=\"scene_trigger\" 但未指定 trigger_scene，跳过该子层",
        name);
  } else {
    return true;
  }
  return false;
}

void ParseOverrides(const toml::table& entry, const ActivatorReader& reader,
                    SubLayerConfig& layer) {
  const char* name = layer.name.c_str();
  layer.buttons = ParseButtons(entry, Owner::kSubLayer, reader);
  layer.left_trigger = ParseTrigger(entry, Owner::kSubLayer, Side::kLeft, reader);
  if (layer.left_trigger) Log(kInfo, kTag, "子层 \"%s\" 左扳机覆盖已解析", name);
  layer.right_trigger = ParseTrigger(entry, Owner::kSubLayer, Side::kRight, reader);
  if (layer.right_trigger) Log(kInfo, kTag, "子层 \"%s\" 右扳机覆盖已解析", name);
  // A stick table with an unsupported mode still gives a value, a stick in mode None, so it counts
  // as an override here and in LogSummary.
  layer.left_stick = ParseStick(entry, Owner::kSubLayer, Side::kLeft, reader);
  if (layer.left_stick) Log(kInfo, kTag, "子层 \"%s\" 左摇杆覆盖已解析", name);
  layer.right_stick = ParseStick(entry, Owner::kSubLayer, Side::kRight, reader);
  if (layer.right_stick) Log(kInfo, kTag, "子层 \"%s\" 右摇杆覆盖已解析", name);
}

void LogSummary(const SubLayerConfig& layer) {
  const bool has_triggers = layer.left_trigger || layer.right_trigger;
  const bool has_sticks = layer.left_stick || layer.right_stick;
  // Only a warning: the layer is kept and returned without overrides.
  if (layer.buttons.empty() && !has_triggers && !has_sticks) {
    Log(kWarn, kTag, "[[sub_layers]] \"%s\" 未定义任何覆盖映射", layer.name.c_str());
  }
  // CheckTrigger has let through either a key or scenes, not both, so this becomes the key alone
  // or the scenes joined, as in "a|b".
  std::string trigger = layer.trigger_key;
  for (const std::string& scene : layer.trigger_scene) {
    if (!trigger.empty()) trigger += '|';
    trigger += scene;
  }
  Log(kInfo, kTag,
      "子层 \"%s\": trigger_type=%s, trigger=%s, priority=%d, buttons=%zu, triggers=%d, sticks=%d",
      layer.name.c_str(),
      layer.trigger_type == SubLayerTriggerType::KeyTrigger ? "key_trigger" : "scene_trigger",
      trigger.c_str(), layer.priority, layer.buttons.size(), has_triggers, has_sticks);
}

std::optional<SubLayerConfig> ParseSubLayer(const toml::table& entry,
                                            const ActivatorReader& reader) {
  SubLayerConfig layer;
  layer.name = GetConfigString(entry, "name");
  if (layer.name.empty()) {
    Log(kError, kTag, "[[sub_layers]] 条目缺少 name 字段");
    return std::nullopt;
  }
  layer.trigger_key = GetConfigString(entry, "trigger_key");
  // The order matters: the type may be inferred from the key and the scenes, so both must be
  // filled in before ParseTriggerType. The chain stops at the first failure, so a refused layer
  // gets one warning from it.
  if (!ParseTriggerScenes(entry, layer) || !ParseTriggerType(entry, layer) ||
      !CheckTrigger(layer)) {
    return std::nullopt;
  }
  layer.priority = GetConfigInt(entry, "priority", layer.priority);
  ParseOverrides(entry, reader, layer);
  LogSummary(layer);
  return layer;
}

}  // namespace

std::vector<SubLayerConfig> ParseSubLayers(const toml::table& set, const ActivatorReader& reader) {
  const toml::array* section = FindArray(set, "sub_layers");
  if (!section) {
    // The singular spelling is reported only when the plural one is absent, and its entries are
    // not read.
    if (FindArray(set, "sub_layer")) {
      Log(kError, kTag, "不支持 [[sub_layer]]（单数）写法，请使用 [[sub_layers]]（复数）");
    }
    return {};
  }
  Log(kDebug, kTag, "sub_layer 数组共 %zu 个条目", section->size());
  std::vector<SubLayerConfig> layers;
  for (const toml::table& entry : TablesIn(*section)) {
    // Layers keep the file's order, and two with the same name are both kept.
    if (auto layer = ParseSubLayer(entry, reader)) layers.push_back(std::move(*layer));
  }
  Log(kInfo, kTag, "解析 [[sub_layers]] 完成: %zu 个子层", layers.size());
  return layers;
}

}  // namespace cvn::config
