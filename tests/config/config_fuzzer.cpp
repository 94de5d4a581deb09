#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/log.h"
#include "config/action_parser.h"
#include "config/config_reader.h"
#include "support/temp_file.h"

namespace cvn::test {
namespace {

// The reader's last resort is for a lack of memory. No file may lead there.
void AbortOnCaughtException(const char* line) {
  if (std::string_view(line).starts_with("[ERROR][ConfigParser] ParseConfigFile")) std::abort();
}

// What the engine does with a mapping that has loaded.
void ParseDeferredActions(const ActionSetBindings& bindings) {
  for (const auto& [id, group] : bindings.cycle_groups) {
    for (const std::string& item : group.items) ParseAction(item, bindings.macros);
  }
  for (const RadialMenuConfig& menu : bindings.radial_menus) {
    for (const RadialMenuItemConfig& item : menu.items) ParseAction(item.action, bindings.macros);
  }
}

void Load(std::string_view text) {
  static const TempFile file("");
  file.Write(text);
  g_log_callback = AbortOnCaughtException;
  MappingConfig config;
  if (ParseConfigFile(file.path(), config) == config.action_sets.empty()) std::abort();
  for (const ActionSetConfig& set : config.action_sets) ParseDeferredActions(set.bindings);
}

}  // namespace
}  // namespace cvn::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cvn::test::Load({reinterpret_cast<const char*>(data), size});
  return 0;
}
