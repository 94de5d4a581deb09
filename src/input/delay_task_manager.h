#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/log.h"
#include "input/clock.h"

namespace cvn {

// Serves only to tell tasks apart in log lines, where its number appears.
enum class DelayTaskType : std::uint32_t {
  kPulse,  // The release of a pulse, and both halves of a delayed click.
  kMacroDelay,
  kFallbackRelease,
};

struct DelayTask {
  std::uint64_t due_ms = 0;
  DelayTaskType type = DelayTaskType::kPulse;
  std::function<void()> action;
  std::string description;
};

// Runs work later, without a timer or a thread: its owner calls Tick once per mapping tick.
class DelayTaskManager {
 public:
  // The clock must outlive the manager.
  explicit DelayTaskManager(const IClock& clock) : clock_(clock) {}
  DelayTaskManager(const DelayTaskManager&) = delete;
  DelayTaskManager& operator=(const DelayTaskManager&) = delete;
  ~DelayTaskManager() { Clear(); }

  // The description is for DEBUG lines, and is formatted only while they are logged.
  CVN_PRINTF(5)
  void AddTask(std::uint64_t delay_ms, DelayTaskType type, std::function<void()> action,
               const char* description_format, ...);

  // Runs the tasks that are due, earliest first and, among equals, in the order they were added. A
  // task may add others, which wait for a later Tick even if they are due at once.
  void Tick();

  // Drops the waiting tasks without running them.
  void Clear();

 private:
  // The first task that is due after `time_ms`.
  std::vector<DelayTask>::iterator FirstAfter(std::uint64_t time_ms);

  const IClock& clock_;
  std::vector<DelayTask> tasks_;    // Sorted by due time.
  std::vector<DelayTask> running_;  // Empty between ticks; a member so that it keeps its capacity.
};

}  // namespace cvn
