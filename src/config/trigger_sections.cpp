#include "config/config_log.h"
#include "config/config_value_access.h"
#include "config/input_sections.h"

namespace cvn::config {

std::optional<AnalogMappingConfig> ParseTrigger(const toml::table& table, Owner owner, Side side,
                                                const ActivatorReader& reader) {
  const char* key = side == Side::kLeft ? "left_trigger" : "right_trigger";
  const toml::table* section = FindTable(table, key);
  if (!section) return std::nullopt;

  AnalogMappingConfig trigger(GetConfigFloat(*section, "threshold", kDefaultTriggerThreshold));
  trigger.name = side == Side::kLeft ? "LeftTrigger" : "RightTrigger";
  if (const toml::array* activators = FindArray(*section, "activators")) {
    trigger.activators = reader.ParseActivatorConfig(*activators);
  } else if (!GetConfigString(*section, "target").empty()) {
    if (owner == Owner::kActionSet) {
      Log(kError, kTag, "%s 不支持 target 字段，请使用 [[%s.activators]] 完整模式", key, key);
    } else {
      Log(kError, kTag, "子层扣机不支持 target 字段，请使用 activators 完整模式");
    }
  }
  if (owner == Owner::kActionSet && trigger.enabled()) {
    Log(kInfo, kTag, "%s 模拟量映射已启用: %zu 个 Activator (阈值=%.2f)", key,
        trigger.activators.size(), trigger.threshold);
  }
  return trigger;
}

}  // namespace cvn::config
