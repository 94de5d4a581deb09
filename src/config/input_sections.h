#pragma once

#include <optional>
#include <vector>

#include "config/activator_reader.h"
#include "config/mapping_config.h"
#include "config/toml_library.h"

// The buttons, triggers and sticks of an action set or a sub-layer, read from the owner's table.
// A trigger or stick without a table of its own gives nothing.
namespace cvn::config {

enum class Owner { kActionSet, kSubLayer };
enum class Side { kLeft, kRight };

// Entries for one button are merged into the first.
std::vector<ButtonConfig> ParseButtons(const toml::table& table, Owner owner,
                                       const ActivatorReader& reader);

std::optional<AnalogMappingConfig> ParseTrigger(const toml::table& table, Owner owner, Side side,
                                                const ActivatorReader& reader);

std::optional<StickConfig> ParseStick(const toml::table& table, Owner owner, Side side,
                                      const ActivatorReader& reader);

}  // namespace cvn::config
