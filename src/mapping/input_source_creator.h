#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/mapping_config.h"
#include "mapping/input_source.h"

namespace cvn::InputSourceCreator {

using Sources = std::vector<std::unique_ptr<InputSource>>;

// The mappings of one layer. Those that it leaves to other layers are null.
struct Mappings {
  const std::vector<ButtonConfig>& buttons;
  const AnalogMappingConfig* left_trigger;
  const AnalogMappingConfig* right_trigger;
  const StickConfig* left_stick;
  const StickConfig* right_stick;
};

// A source for each input that is mapped: buttons, then triggers, then stick directions. A button
// whose actions all do nothing gets one only if `keep` has its name.
Sources CreateSources(const Mappings& mappings, const std::set<std::string>& keep,
                      const SourceContext& context);

}  // namespace cvn::InputSourceCreator
