/*
 * Reads the sections that apply to the whole file: general settings, notify scenes and preset
 * positions. The two list sections share a shape, an array of tables that each carry an `items`
 * array, and one collection is filled across all of those tables, so ids are unique over the whole
 * section and not just within one table. A faulty item is logged and skipped without stopping the
 * rest. A missing section gives the defaults or an empty result.
 */
#include "config/file_sections.h"

#include <limits>
#include <set>

#include "config/config_log.h"
#include "config/config_value_access.h"

namespace cvn::config {
namespace {

// Of two scenes with one id or one name, the first stays.
class SceneCollector {
 public:
  // Checks the item's form before its values, so that each message can rely on what was tested
  // earlier: the branch for an empty name may print the id, and the one for a negative id may
  // print the name.
  void Add(const toml::node& node) {
    const toml::table* item = node.as_table();
    if (!item) {
      Log(kWarn, kTag,
          "[[game_notify_scene]] items 项必须是 inline table，例如 { id = 0, name = \"BigWorld\" }，跳过该项");
      return;
    }
    const auto id = FindInteger(*item, "id");
    const std::string* name = FindString(*item, "name");
    // The upper bound is tested here and the sign further down, both before the cast to 32 bits.
    // An id of 2147483648 is refused in this branch, while -1 gets past it and is refused by its
    // own message.
    if (!id || *id > std::numeric_limits<std::int32_t>::max() || !name) {
      Log(kWarn, kTag,
          "[[game_notify_scene]] items 项必须同时包含 id (整数) 和 name (字符串)，跳过该项");
    } else if (name->empty()) {
      Log(kWarn, kTag, "[[game_notify_scene]] name 不能为空（id=%lld），跳过该项",
          static_cast<long long>(*id));
    } else if (*id < 0) {
      Log(kWarn, kTag, "[[game_notify_scene]] id 必须 ≥ 0（场景 \"%s\" 的 id=%lld），跳过该项",
          name->c_str(), static_cast<long long>(*id));
    } else {
      Add({*name, static_cast<std::int32_t>(*id)});
    }
  }

  const std::vector<GameNotifyScene>& scenes() const { return scenes_; }

 private:
  // A scene that is refused for its name has taken its id all the same.
  void Add(const GameNotifyScene& scene) {
    // insert() tests and records in one step. Given {0, "A"}, {1, "A"}, {1, "B"} in that order,
    // the second is refused for its name but leaves 1 in `ids_`, so the third is refused for its
    // id and just the first is kept.
    if (!ids_.insert(scene.id).second) {
      Log(kWarn, kTag, "[[game_notify_scene]] id=%d 重复（场景 \"%s\"），保留先出现的，跳过该项",
          scene.id, scene.name.c_str());
    } else if (!names_.insert(scene.name).second) {
      Log(kWarn, kTag, "场景名 \"%s\" 重复（跨 template/game_notify），保留先出现的，跳过该项",
          scene.name.c_str());
    } else {
      scenes_.push_back(scene);
    }
  }

  std::vector<GameNotifyScene> scenes_;
  std::set<std::int32_t> ids_;
  std::set<std::string> names_;
};

// Adds one preset position, or logs why not. The map itself serves as the record of ids already
// taken.
void AddMovePosition(const toml::node& node, ById<MovePosition>& positions) {
  const toml::table* item = node.as_table();
  if (!item) {
    Log(kWarn, kTag,
        "[[move_position]] items 项必须是 inline table，例如 { id = \"skill1\", center_x = 0.5, center_y = 0.5 }，跳过该项");
    return;
  }
  const std::string id = GetConfigString(*item, "id");
  const auto x = FindNumber(*item, "center_x");
  const auto y = FindNumber(*item, "center_y");
  if (id.empty()) {
    Log(kWarn, kTag, "[[move_position]] items 项缺少 id 字段，跳过该项");
  } else if (!x || !y) {
    Log(kWarn, kTag,
        "[[move_position]] items 项 \"%s\" 必须同时包含 center_x(浮点)、center_y(浮点)，跳过该项",
        id.c_str());
  } else if (positions.contains(id)) {
    // The first position with an id stays, unlike macros and cycle groups, where the last one
    // wins. The test has to come before operator[], which would create the entry.
    Log(kWarn, kTag, "[[move_position]] id \"%s\" 重复，全局必须唯一，跳过该项", id.c_str());
  } else {
    // The assignment yields the element inside the map, so `position` refers to the stored entry
    // and not to a temporary.
    const MovePosition& position = positions[id] = {id, GetNameOrId(*item, id), *x, *y};
    Log(kInfo, kTag, "预设位置 id=\"%s\" name=\"%s\" 加载: center=(%.4f, %.4f)", id.c_str(),
        position.name.c_str(), *x, *y);
  }
}

}  // namespace

// Hands each field's present value to the reader as the fallback, which keeps the defaults in
// GeneralConfig alone. `cvnres_path` is the exception and is read without one.
GeneralConfig ParseGeneralSection(const toml::table& root) {
  GeneralConfig general;
  const toml::table* table = FindTable(root, "general");
  if (!table) return general;

  general.poll_interval = GetConfigInt(*table, "poll_interval", general.poll_interval);
  general.long_press_threshold =
      GetConfigInt(*table, "long_press_threshold", general.long_press_threshold);
  general.gamepad_overlay = GetConfigBool(*table, "gamepad_overlay", general.gamepad_overlay);
  general.gamepad_overlay_pos =
      GetConfigString(*table, "gamepad_overlay_pos", general.gamepad_overlay_pos);
  general.gamepad_overlay_alpha =
      GetConfigInt(*table, "gamepad_overlay_alpha", general.gamepad_overlay_alpha);
  general.cvnres_path = GetConfigString(*table, "cvnres_path");

  Log(kInfo, kTag, "轮询间隔: %d ms, 全局长按阈值: %d ms", general.poll_interval,
      general.long_press_threshold);
  if (general.gamepad_overlay) {
    Log(kInfo, kTag, "手柄 UI 覆盖窗口: 已启用 (位置=%s, 透明度=%d)",
        general.gamepad_overlay_pos.c_str(), general.gamepad_overlay_alpha);
  }
  return general;
}

std::vector<GameNotifyScene> ParseGameNotifyScenes(const toml::table& root) {
  const toml::array* section = FindArray(root, "game_notify_scene");
  if (!section) return {};
  // One collector for the whole section. Creating it inside the loop would let two entries repeat
  // an id or a name.
  SceneCollector collector;
  for (const toml::table& entry : TablesIn(*section)) {
    if (const toml::array* items = FindArray(entry, "items")) {
      for (const toml::node& item : *items) collector.Add(item);
    } else {
      Log(kWarn, kTag, "[[game_notify_scene]] 条目缺少 items 字段，跳过");
    }
  }
  Log(kInfo, kTag, "解析 [[game_notify_scene]] 完成: %zu 个场景", collector.scenes().size());
  return collector.scenes();
}

ById<MovePosition> ParseMovePositions(const toml::table& root) {
  const toml::array* section = FindArray(root, "move_position");
  if (!section) return {};
  // Shared by all entries of the section, so that an id used in one entry is refused in the next.
  ById<MovePosition> positions;
  for (const toml::table& entry : TablesIn(*section)) {
    if (const toml::array* items = FindArray(entry, "items")) {
      for (const toml::node& item : *items) AddMovePosition(item, positions);
    } else {
      Log(kWarn, kTag, "[[move_position]] 条目缺少 items 字段，跳过");
    }
  }
  Log(kInfo, kTag, "解析 [[move_position]] 完成: %zu 个预设位置", positions.size());
  return positions;
}

}  // namespace cvn::config
