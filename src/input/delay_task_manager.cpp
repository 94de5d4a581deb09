/*
 * Holds tasks in a list sorted by due time and runs those that have fallen due when Tick is
 * called. FirstAfter serves both ends: AddTask inserts there, behind tasks due at the same moment,
 * and Tick cuts the list there.
 */
#include "input/delay_task_manager.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <limits>
#include <utility>

namespace cvn {
namespace {

constexpr char kTag[] = "DelayTaskManager";
constexpr std::uint64_t kEndOfTime = std::numeric_limits<std::uint64_t>::max();
// No log line has room for more.
constexpr std::size_t kDescriptionCapacity = 1024;

}  // namespace

void DelayTaskManager::AddTask(std::uint64_t delay_ms, DelayTaskType type,
                               std::function<void()> action, const char* description_format, ...) {
  const std::uint64_t now = clock_.NowMs();
  // Capped so that a huge delay cannot wrap round and fall due at once.
  const std::uint64_t due_ms = now + std::min(delay_ms, kEndOfTime - now);
  const auto task = tasks_.insert(FirstAfter(due_ms), {due_ms, type, std::move(action), {}});
  if (!IsLogged(kDebug)) return;

  char description[kDescriptionCapacity];
  std::va_list arguments;
  va_start(arguments, description_format);
  std::vsnprintf(description, sizeof description, description_format, arguments);
  va_end(arguments);
  task->description = description;
  Log(kDebug, kTag, "添加延迟任务: %llums, type=%d, desc=%s",
      static_cast<unsigned long long>(delay_ms), static_cast<int>(type), description);
}

void DelayTaskManager::Tick() {
  if (tasks_.empty()) return;

  const auto due_end = FirstAfter(clock_.NowMs());
  // Due tasks leave tasks_ before they run, because an action may call AddTask, whose insertion
  // would invalidate iterators into it. A Clear called by an action does not stop the rest of this
  // batch.
  running_.assign(std::move_iterator(tasks_.begin()), std::move_iterator(due_end));
  tasks_.erase(tasks_.begin(), due_end);
  for (const DelayTask& task : running_) {
    Log(kDebug, kTag, "执行延迟任务: type=%d, desc=%s", static_cast<int>(task.type),
        task.description.c_str());
    if (task.action) task.action();
  }
  running_.clear();
}

void DelayTaskManager::Clear() {
  if (!tasks_.empty()) Log(kDebug, kTag, "清空所有延迟任务: %zu 个", tasks_.size());
  tasks_.clear();
}

std::vector<DelayTask>::iterator DelayTaskManager::FirstAfter(std::uint64_t time_ms) {
  return std::ranges::upper_bound(tasks_, time_ms, {}, &DelayTask::due_ms);
}

}  // namespace cvn
