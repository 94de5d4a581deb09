/*
 * Keeps one flag per declared scene name and counts the real changes.
 */
#include "common/scene_table.h"

namespace cvn {

SceneTable::SceneTable(const std::vector<std::string>& names) {
  for (const std::string& name : names) flags_.try_emplace(name, false);
}

void SceneTable::SetActive(const std::string& name, bool active) {
  const auto found = flags_.find(name);
  // exchange returns the old flag, so repeating a value leaves the version alone.
  if (found != flags_.end() && found->second.exchange(active) != active) ++version_;
}

bool SceneTable::IsActive(const std::string& name) const {
  const auto found = flags_.find(name);
  return found != flags_.end() && found->second;
}

}  // namespace cvn
