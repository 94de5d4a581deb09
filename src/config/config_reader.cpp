#include "config/config_reader.h"

#include <optional>
#include <utility>

#include "common/no_throw.h"
#include "config/action_set_body.h"
#include "config/action_set_header.h"
#include "config/config_log.h"
#include "config/config_value_access.h"
#include "config/definitions.h"
#include "config/file_sections.h"
#include "config/load_budget.h"
#include "config/scene_checks.h"
#include "config/toggle_key_checks.h"
#include "config/toml_file.h"

namespace cvn::config {
namespace {

// Files written for recognising scenes from the game's picture still load.
void ReportIgnoredRecognition(const toml::table& root, const GeneralConfig& general) {
  if (FindArray(root, "template_match_scene")) {
    Log(kInfo, kTag,
        "未启用 CV 识别（CVN_ENABLE_CV_RECOGNIZE_SCENE=OFF），忽略 [[template_match_scene]] 声明");
  }
  if (!general.cvnres_path.empty()) {
    Log(kInfo, kTag,
        "未启用 CV 识别（CVN_ENABLE_CV_RECOGNIZE_SCENE=OFF），忽略 cvnres_path 配置: %s",
        general.cvnres_path.c_str());
  }
}

// False at the first invalid header.
bool ParseActionSets(const toml::array& entries, const GlobalDefinitions& globals,
                     MappingConfig& config) {
  LoadBudget budget;
  bool has_default = false;
  for (const toml::table& entry : TablesIn(entries)) {
    ActionSetConfig set;
    if (!ParseActionSetHeader(entry, set)) return false;
    set.bindings.long_press_threshold = config.general.long_press_threshold;
    if (!ParseActionSetBody(entry, globals, budget, set)) {
      Log(kWarn, kTag, "宏与全局定义展开后超出配置总量上限");
      Log(kError, kTag, "操作集 \"%s\" 解析失败", set.name.c_str());
      continue;
    }
    if (set.trigger == TriggerCondition::Default && std::exchange(has_default, true)) {
      Log(kWarn, kTag,
          "检测到多个 trigger=\"default\" 的操作集（操作集 \"%s\"），全局最多允许一个 default，后续 default 操作集降级为 manual 触发",
          set.name.c_str());
      set.trigger = TriggerCondition::Manual;
    }
    config.action_sets.push_back(std::move(set));
  }
  if (!has_default) {
    Log(kInfo, kTag, "未配置 trigger=\"default\" 的操作集，无候选激活时将无活跃操作集");
  }
  return true;
}

std::optional<MappingConfig> Load(const std::string& path) {
  Log(kInfo, kTag, "解析配置文件: %s", path.c_str());
  const std::optional<toml::table> root = ReadTomlFile(path);
  if (!root) return std::nullopt;
  const toml::array* action_sets = FindArray(*root, "action_sets");
  if (!action_sets) {
    Log(kError, kTag, "配置文件缺少 [[action_sets]] 声明");
    return std::nullopt;
  }

  MappingConfig config;
  config.general = ParseGeneralSection(*root);
  ReportIgnoredRecognition(*root, config.general);
  config.scenes = ParseGameNotifyScenes(*root);
  config.move_positions = ParseMovePositions(*root);
  if (!ParseActionSets(*action_sets, ParseGlobalDefinitions(*root), config)) return std::nullopt;
  CheckToggleKeyConstraints(config);
  CheckSceneReferences(config);

  if (config.action_sets.empty()) {
    Log(kError, kTag, "配置解析失败: 所有操作集均因配置错误被跳过，至少需要一个有效操作集");
    return std::nullopt;
  }
  Log(kInfo, kTag, "配置解析完成: %zu 个操作集, %zu 个场景", config.action_sets.size(),
      config.scenes.size());
  return config;
}

}  // namespace
}  // namespace cvn::config

namespace cvn {

bool ParseConfigFile(const std::string& path, MappingConfig& out) {
  std::optional<MappingConfig> loaded;
  NoThrow(config::kTag, "ParseConfigFile", [&] { loaded = config::Load(path); });
  if (loaded) out = std::move(*loaded);
  return loaded.has_value();
}

}  // namespace cvn
