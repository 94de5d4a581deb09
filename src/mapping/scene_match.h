#pragma once

#include <string>
#include <vector>

#include "common/scene_table.h"

namespace cvn {

// The first of `scenes` that is active, or null.
inline const std::string* FindActiveScene(const SceneTable& table,
                                          const std::vector<std::string>& scenes) {
  for (const std::string& scene : scenes) {
    if (table.IsActive(scene)) return &scene;
  }
  return nullptr;
}

}  // namespace cvn
