#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/scene_table.h"
#include "config/mapping_config.h"

namespace cvn {

// Turns the host's scene notifications into the one active flag of a scene table. Its owner's lock
// guards it.
class GameNotifySceneHandler {
 public:
  static constexpr std::int32_t kNoScene = -1;

  GameNotifySceneHandler(SceneTable& table, const std::vector<GameNotifyScene>& scenes);

  // Takes a text such as {"sceneType":3}. A text that names no declared scene changes nothing.
  bool OnNotify(const std::string& json);
  // Carries the previous handler's scene over a rebuild, if it is still declared.
  bool ReplayLastScene(std::int32_t id);

  std::int32_t last_scene_id() const { return last_scene_id_; }

 private:
  void Activate(std::int32_t id);

  SceneTable& table_;
  std::unordered_map<std::int32_t, std::string> scenes_;
  std::int32_t last_scene_id_ = kNoScene;
};

}  // namespace cvn
