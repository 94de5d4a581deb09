/*
 * Prunes scene names that the file does not declare, first from the action sets' triggers, then
 * from the scene filters of buttons, and last from sub-layer triggers. The passes share one set of
 * declared names and compare exactly, case included. Sets are dropped before the later passes, so
 * nothing else inside a dropped set is checked or reported; a sub-layer's filters, in contrast,
 * are checked before the layer itself may be dropped.
 */
#include "config/scene_checks.h"

#include <set>
#include <string_view>

#include "config/config_log.h"

namespace cvn::config {
namespace {

using SceneNames = std::set<std::string_view>;

template <typename Report>
void RemoveUndeclared(const SceneNames& declared, std::vector<std::string>& scenes, Report report) {
  // The predicate runs once for each element, so a name listed twice is reported twice. The report
  // gets a pointer to use only during the call, since the text may be moved or destroyed
  // afterwards.
  std::erase_if(scenes, [&](const std::string& scene) {
    if (declared.contains(scene)) return false;
    report(scene.c_str());
    return true;
  });
}

// Scene lists are pruned whatever the set's trigger, but only a SceneRecognition set is dropped
// for having none, including one whose list was empty from the start.
void CheckSetTriggers(const SceneNames& declared, std::vector<ActionSetConfig>& sets) {
  const auto is_dead = [](const ActionSetConfig& set) {
    return set.trigger == TriggerCondition::SceneRecognition && set.trigger_scene.empty();
  };
  for (std::size_t i = sets.size(); i-- > 0;) {
    ActionSetConfig& set = sets[i];
    const std::string name = ClipForLog(set.name);
    RemoveUndeclared(declared, set.trigger_scene, [&](const char* scene) {
      Log(kWarn, kTag,
          "操作集 \"%s\" 引用的场景 \"%s\" 未在 [[template_match_scene]]/[[game_notify_scene]] 中定义，移除无效引用",
          name.c_str(), scene);
    });
    if (is_dead(set)) {
      Log(kWarn, kTag,
          "操作集 \"%s\" 的 trigger_scene 列表移除无效项后为空，该操作集无法触发，跳过",
          name.c_str());
    }
  }
  // The sets are removed only after the loop, so its indexes and references stay valid.
  std::erase_if(sets, is_dead);
}

// `report` gets the button's name and the scene's.
template <typename Report>
void CheckFilters(const SceneNames& declared, std::vector<ButtonConfig>& buttons, Report report) {
  for (ButtonConfig& button : buttons) {
    const std::string source = ClipForLog(button.source);
    for (ActivatorConfig& activator : button.activators) {
      // A filter that loses its last name is empty, and an empty filter means always: the
      // activator is then no longer tied to a scene.
      RemoveUndeclared(declared, activator.scene_filter,
                       [&](const char* scene) { report(source.c_str(), scene); });
    }
  }
}

// Those of triggers and stick directions are left alone.
void CheckSceneFilters(const SceneNames& declared, ActionSetConfig& set) {
  const std::string set_name = ClipForLog(set.name);
  CheckFilters(declared, set.bindings.buttons, [&](const char* source, const char* scene) {
    Log(kWarn, kTag,
        "操作集 \"%s\" 按键 \"%s\" 的 scene_filter \"%s\" 未在 [[template_match_scene]]/[[game_notify_scene]] 中定义，移除无效引用",
        set_name.c_str(), source, scene);
  });
  for (SubLayerConfig& layer : set.bindings.sub_layers) {
    const std::string layer_name = ClipForLog(layer.name);
    CheckFilters(declared, layer.buttons, [&](const char* source, const char* scene) {
      Log(kWarn, kTag,
          "操作集 \"%s\" 子层 \"%s\" 按键 \"%s\" 的 scene_filter \"%s\" 未在 [[template_match_scene]]/[[game_notify_scene]] 中定义，移除无效引用",
          set_name.c_str(), layer_name.c_str(), source, scene);
    });
  }
}

void CheckSubLayerTriggers(const SceneNames& declared, ActionSetConfig& set) {
  const auto is_dead = [](const SubLayerConfig& layer) {
    return layer.trigger_type == SubLayerTriggerType::SceneTrigger && layer.trigger_scene.empty();
  };
  const std::string set_name = ClipForLog(set.name);
  for (SubLayerConfig& layer : set.bindings.sub_layers) {
    const std::string layer_name = ClipForLog(layer.name);
    RemoveUndeclared(declared, layer.trigger_scene, [&](const char* scene) {
      Log(kWarn, kTag,
          "操作集 \"%s\" 子层 \"%s\" 引用的场景 \"%s\" 未在 [[template_match_scene]]/[[game_notify_scene]] 中定义，移除无效引用",
          set_name.c_str(), layer_name.c_str(), scene);
    });
    if (is_dead(layer)) {
      Log(kWarn, kTag,
          "操作集 \"%s\" 子层 \"%s\" 的 trigger_scene 列表移除无效项后为空，跳过该子层",
          set_name.c_str(), layer_name.c_str());
    }
  }
  std::erase_if(set.bindings.sub_layers, is_dead);
}

}  // namespace

void CheckSceneReferences(MappingConfig& config) {
  // The set holds views into the names in config.scenes, so that vector and its names must stay
  // unchanged until the last check is done.
  SceneNames declared;
  for (const GameNotifyScene& scene : config.scenes) declared.insert(scene.name);
  // A file without any scenes keeps its scene_recognition sets, though nothing can activate them.
  if (!declared.empty()) CheckSetTriggers(declared, config.action_sets);
  // These two passes run even with no scene declared. Then each filter on a button is emptied and
  // each layer triggered by scenes is dropped.
  for (ActionSetConfig& set : config.action_sets) CheckSceneFilters(declared, set);
  for (ActionSetConfig& set : config.action_sets) CheckSubLayerTriggers(declared, set);
}

}  // namespace cvn::config
