#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/mapping_config.h"
#include "mapping/input_source.h"
#include "mapping/radial_menu.h"

namespace cvn {

// The sources of one layer of an action set. The initial values are those of the base layer.
struct SubLayerRuntime {
  std::string name = "base";
  std::int32_t priority = std::numeric_limits<std::int32_t>::min();
  // At most one of these is set: the base layer's source that holds the layer on, or its scenes.
  InputSource* trigger_key = nullptr;
  std::vector<std::string> trigger_scenes;

  std::vector<std::unique_ptr<InputSource>> sources;  // In the order of their creation.
  SourceMap source_map;
  std::vector<std::unique_ptr<RadialMenu>> radial_menus;  // The base layer's only.

  bool active = true;
  bool trigger_was_pressed = false;
};

// The buttons named in `modifiers` get a source even if they map nothing.
SubLayerRuntime BuildBaseLayer(const ActionSetBindings& bindings, std::set<std::string> modifiers,
                               const SourceContext& context);

// Nothing for a key's layer that maps nothing, or whose key the base layer lacks.
std::optional<SubLayerRuntime> BuildSubLayer(const SubLayerConfig& config,
                                             const SubLayerRuntime& base,
                                             const SourceContext& context);

}  // namespace cvn
