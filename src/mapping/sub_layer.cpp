/*
 * Turns the configuration of an action set into runtime layers, each with its input sources and a
 * map to find them by name. The base layer has to be built first, because a sub-layer looks up its
 * trigger key there and keeps a raw pointer to that source. Maps, triggers and menu links all
 * point at heap objects held by unique_ptr, so moving a layer does not break them, but the base
 * layer must outlive the sub-layers that refer to it.
 */
#include "mapping/sub_layer.h"

#include <utility>

#include "common/log.h"
#include "mapping/input_source_creator.h"

namespace cvn {
namespace {

constexpr char kTag[] = "SubLayer";

template <typename T>
const T* OrNull(const std::optional<T>& value) {
  // Points into the optional itself, so the configuration must outlive the use of the result.
  return value ? &*value : nullptr;
}

void BuildSources(SubLayerRuntime& layer, const InputSourceCreator::Mappings& mappings,
                  const std::set<std::string>& keep, const SourceContext& context) {
  layer.sources = InputSourceCreator::CreateSources(mappings, keep, context);
  // If two sources share a name, the map finds the later one, while both stay in `sources`.
  for (const auto& source : layer.sources) layer.source_map[source->name()] = source.get();
}

void BuildRadialMenus(SubLayerRuntime& layer, const ActionSetBindings& bindings) {
  for (const RadialMenuConfig& config : bindings.radial_menus) {
    if (auto menu = RadialMenu::Build(config, bindings.macros)) {
      layer.radial_menus.push_back(std::move(menu));
    }
  }
  // Relies on source_map being filled already. A menu whose trigger is not found stays in the
  // list, linked to no source.
  for (const auto& menu : layer.radial_menus) {
    const RadialMenuConfig& config = menu->config();
    if (InputSource* trigger = FindSourceIn(layer.source_map, config.trigger)) {
      trigger->set_radial_menu(menu.get());
      Log(kInfo, kTag, "[%s] 径向菜单触发键 %s 已关联菜单 \"%s\"", layer.name.c_str(),
          config.trigger.c_str(), config.name.c_str());
    } else {
      Log(kWarn, kTag,
          "[%s] 径向菜单 \"%s\" 的触发键 %s 未找到对应的 InputSource，请检查是否在 [[buttons]] 中声明了该按键",
          layer.name.c_str(), config.name.c_str(), config.trigger.c_str());
    }
  }
}

std::string DescribeTrigger(const SubLayerRuntime& layer) {
  if (layer.trigger_key) return layer.trigger_key->name();
  std::string text;
  // The scenes "a" and "b" give "a|b".
  for (const std::string& scene : layer.trigger_scenes) text += (text.empty() ? "" : "|") + scene;
  return text;
}

}  // namespace

SubLayerRuntime BuildBaseLayer(const ActionSetBindings& bindings, std::set<std::string> modifiers,
                               const SourceContext& context) {
  std::set<std::string> keep = std::move(modifiers);
  for (const RadialMenuConfig& menu : bindings.radial_menus) {
    // A trigger button may map nothing itself, and without this it could end up with no source for
    // its menu to attach to. Disabled menus are left out, as Build returns null for them.
    if (menu.enabled) keep.insert(menu.trigger);
  }

  SubLayerRuntime layer;
  BuildSources(layer,
               {bindings.buttons, &bindings.left_trigger, &bindings.right_trigger,
                &bindings.left_stick, &bindings.right_stick},
               keep, context);
  BuildRadialMenus(layer, bindings);
  Log(kInfo, kTag, "BaseLayer 构建完成: %zu 个输入源, %zu 个径向菜单", layer.sources.size(),
      layer.radial_menus.size());
  return layer;
}

std::optional<SubLayerRuntime> BuildSubLayer(const SubLayerConfig& config,
                                             const SubLayerRuntime& base,
                                             const SourceContext& context) {
  const char* name = config.name.c_str();
  SubLayerRuntime layer;
  layer.name = config.name;
  layer.priority = config.priority;
  // Overrides the default, which suits the base layer; a sub-layer starts switched off.
  layer.active = false;
  if (config.trigger_type == SubLayerTriggerType::SceneTrigger) {
    layer.trigger_scenes = config.trigger_scene;
  } else {
    // Only the base layer is searched, so a key that just another sub-layer defines is not found
    // and the layer is dropped.
    layer.trigger_key = FindSourceIn(base.source_map, config.trigger_key);
    if (!layer.trigger_key) {
      Log(kError, kTag, "子层 \"%s\" 的 trigger_key \"%s\" 在 BaseLayer 中不存在", name,
          config.trigger_key.c_str());
      return std::nullopt;
    }
  }

  // Triggers and sticks that the sub-layer does not configure are passed as null, which keeps them
  // apart from ones that are configured.
  BuildSources(layer,
               {config.buttons, OrNull(config.left_trigger), OrNull(config.right_trigger),
                OrNull(config.left_stick), OrNull(config.right_stick)},
               {}, context);
  for (const auto& [source_name, source] : layer.source_map) {
    // This only warns; the source remains part of the layer.
    if (base.source_map.contains(source_name)) continue;
    Log(kWarn, kTag, "子层 \"%s\" 引用了 BaseLayer 中未定义的按键 \"%s\"", name,
        source_name.c_str());
  }
  Log(kInfo, kTag, "子层 \"%s\" 构建完成: trigger=%s, priority=%d, 覆盖 %zu 个输入源", name,
      DescribeTrigger(layer).c_str(), layer.priority, layer.source_map.size());
  // A scene's layer is returned even when it is empty. The check comes after the log line, so a
  // dropped layer is still logged, with 0 inputs.
  if (layer.trigger_key && layer.sources.empty()) return std::nullopt;
  return layer;
}

}  // namespace cvn
