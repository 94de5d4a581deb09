/*
 * Reads a scene number from the host's JSON and makes that scene the active one in the table. The
 * constructor maps the declared numbers to names, and OnNotify and ReplayLastScene check a number
 * against that map before they pass it to Activate. The last number is remembered, so that the old
 * scene can be switched off and a later handler can take it over.
 */
#include "runtime/game_notify_scene_handler.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "common/log.h"

namespace cvn {
namespace {

constexpr char kTag[] = "GameNotifySceneHandler";

std::optional<std::int32_t> ParseSceneType(const std::string& json) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& error) {
    Log(kError, kTag, "JSON 解析失败：%s，原文=%s", error.what(), json.c_str());
    return std::nullopt;
  }
  const auto scene_type = document.find("sceneType");
  // A document that is not an object, such as [3], also ends up here, since find then returns
  // end(). So do 3.0 and "3", which are not integers in JSON terms.
  if (scene_type == document.end() || !scene_type->is_number_integer()) {
    Log(kError, kTag, "JSON 解析失败：缺少或非法 \"sceneType\" 字段，原文=%s", json.c_str());
    return std::nullopt;
  }
  return scene_type->get<std::int32_t>();
}

}  // namespace

GameNotifySceneHandler::GameNotifySceneHandler(SceneTable& table,
                                               const std::vector<GameNotifyScene>& scenes)
    : table_(table) {
  for (const GameNotifyScene& scene : scenes) {
    // The first declaration wins: with id 3 given as "a" and then as "b", scene 3 stays "a".
    if (!scenes_.try_emplace(scene.id, scene.name).second) {
      Log(kWarn, kTag, "game_notify_scene id=%d 重复（name=\"%s\"），忽略后续", scene.id,
          scene.name.c_str());
    }
  }
  Log(kInfo, kTag, "已注册 %zu 个 game_notify 场景", scenes_.size());
}

bool GameNotifySceneHandler::OnNotify(const std::string& json) {
  Log(kDebug, kTag, "收到 game_notify 通知，JSON=%s", json.c_str());
  const std::optional<std::int32_t> id = ParseSceneType(json);
  if (!id) return false;
  if (!scenes_.contains(*id)) {
    Log(kError, kTag, "未知的 sceneType=%d（未在 [[game_notify_scene]] 中声明），丢弃通知", *id);
    return false;
  }
  // A repeat of the current scene succeeds without touching the table.
  if (*id != last_scene_id_) {
    Activate(*id);
    Log(kInfo, kTag, "切换到场景 id=%d, name=\"%s\"", *id, scenes_.at(*id).c_str());
  }
  return true;
}

bool GameNotifySceneHandler::ReplayLastScene(std::int32_t id) {
  // Covers kNoScene, which a previous handler reports if it was never given a scene.
  if (id < 0) return false;
  if (!scenes_.contains(id)) {
    Log(kInfo, kTag, "重放场景 id=%d 在新配置中不存在，跳过恢复", id);
    return false;
  }
  Activate(id);
  Log(kInfo, kTag, "重放上次场景: id=%d, name=\"%s\"", id, scenes_.at(id).c_str());
  return true;
}

void GameNotifySceneHandler::Activate(std::int32_t id) {
  // Off before on, so two scenes are not active together: going from 3 to 5 clears 3, then sets 5.
  // If both ids share a name, this order leaves it active. The lookups cannot fail, as both ids
  // were checked against the map.
  if (last_scene_id_ != kNoScene) table_.SetActive(scenes_.at(last_scene_id_), false);
  table_.SetActive(scenes_.at(id), true);
  last_scene_id_ = id;
}

}  // namespace cvn
