#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "common/log.h"
#include "config/mapping_config.h"

namespace cvn::test {

using Lines = std::vector<std::string>;

struct Loaded {
  const ActionSetBindings& bindings() const { return config.action_sets.at(0).bindings; }

  bool ok = false;
  MappingConfig config;
  Lines lines;  // As "W message": the level's first letter, and no tag.
};

// Reads a file with this text, and keeps what is logged at `threshold` and above.
Loaded Load(const std::string& text, std::int32_t threshold = kWarn);

// The same for a file of one action set, named S, with this body.
Loaded LoadSet(const std::string& body, std::int32_t threshold = kWarn);

Lines Shorten(const Lines& lines);

// An action's effect in a word or a few: "Q", "macro[+A 50 -A]", "next:weapons".
std::string Describe(const Action& action);
// The actions, each behind its type unless that is RegularPress: "Q long:E chord(LB):R".
std::string Describe(const std::vector<ActivatorConfig>& activators);
// "South=Q; LB=-".
std::string Describe(const std::vector<ButtonConfig>& buttons);

}  // namespace cvn::test
