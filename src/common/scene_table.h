#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace cvn {

// Which of the declared scenes the game is showing. The names are fixed at construction, so the
// flags may be set on one thread while another reads them.
class SceneTable {
 public:
  // One inactive entry for each distinct name.
  explicit SceneTable(const std::vector<std::string>& names);

  // An undeclared name is never active, and setting it changes nothing.
  void SetActive(const std::string& name, bool active);
  bool IsActive(const std::string& name) const;

  // Grows whenever a flag changes, so that a reader need not look them all up again and again.
  std::uint64_t version() const { return version_; }
  std::size_t size() const { return flags_.size(); }

 private:
  std::unordered_map<std::string, std::atomic<bool>> flags_;
  std::atomic<std::uint64_t> version_ = 0;
};

}  // namespace cvn
