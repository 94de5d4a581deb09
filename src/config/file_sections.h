#pragma once

#include <vector>

#include "config/mapping_config.h"
#include "config/toml_library.h"

// The sections that belong to the file as a whole and are not copied into its action sets.
namespace cvn::config {

GeneralConfig ParseGeneralSection(const toml::table& root);
std::vector<GameNotifyScene> ParseGameNotifyScenes(const toml::table& root);
ById<MovePosition> ParseMovePositions(const toml::table& root);

}  // namespace cvn::config
