/*
 * Takes the runtime's lock for one scope and logs how long its user waited for it and held it. A
 * table maps each user to three line writers, for asking, acquiring and releasing, and those
 * writers decide whether the times are worth a line. The constructor runs the first two around the
 * locking, and the destructor runs the third. All three share one signature, so a threshold or
 * silence is just another function in the table.
 */
#include "runtime/timed_lock.h"

#include <windows.h>

#include "common/log.h"
#include "runtime/log_tags.h"

namespace cvn {
namespace {

using Tick = ULONGLONG;  // Milliseconds since the system started.

// The frequent users speak up only beyond these.
constexpr Tick kSlowSceneWait = 5;
// The comparison is `<=`, so a wait of exactly 10 ms stays silent and one of 11 ms is logged.
constexpr Tick kSlowTickWait = 10;
constexpr Tick kSlowTickHold = 5;

// Writes one line about the time from `from` to `now`.
using Line = void (*)(const char* name, Tick from, Tick now);

// Fills the place of a line that a user does not write, so that TimedLock can call all three
// writers without a null check.
void Nothing(const char* /*name*/, Tick /*from*/, Tick /*now*/) {}

void Asking(const char* name, Tick /*from*/, Tick now) {
  Log(kDebug, kRuntimeTag, "%s: 等待 mutex_ (tick=%llu)", name, now);
}

void Acquired(const char* name, Tick from, Tick now) {
  Log(kDebug, kRuntimeTag, "%s: 已获取 mutex_ (等待了 %llu ms)", name, now - from);
}

void AcquiredAt(const char* name, Tick from, Tick now) {
  Log(kDebug, kRuntimeTag, "%s: 已获取 mutex_ (等待了 %llu ms, tick=%llu)", name, now - from, now);
}

// GetTickCount64 moves in steps of several milliseconds, so equal ticks mean a wait too short to
// measure, not necessarily an uncontended lock.
void AcquiredLate(const char* name, Tick from, Tick now) {
  if (now != from) Acquired(name, from, now);
}

void SceneAcquiredLate(const char* name, Tick from, Tick now) {
  if (now - from <= kSlowSceneWait) return;
  Log(kDebug, kRuntimeTag, "%s: mutex_ 等待了 %llu ms", name, now - from);
}

void TickAcquiredLate(const char* name, Tick from, Tick now) {
  if (now - from <= kSlowTickWait) return;
  Log(kDebug, kRuntimeTag, "%s: 主循环获取 mutex_ 等待了 %llu ms (tick=%llu→%llu)", name,
      now - from, from, now);
}

void SuspendedAcquiredLate(const char* name, Tick from, Tick now) {
  if (now == from) return;
  Log(kDebug, kRuntimeTag, "%s: 挂起路径已获取 mutex_ (等待了 %llu ms)", name, now - from);
}

void Releasing(const char* name, Tick from, Tick now) {
  Log(kDebug, kRuntimeTag, "%s: 释放 mutex_ (持有了 %llu ms)", name, now - from);
}

void ReleasingAt(const char* name, Tick from, Tick now) {
  Log(kDebug, kRuntimeTag, "%s: 释放 mutex_ (持有了 %llu ms, tick=%llu)", name, now - from, now);
}

void TickReleasingLate(const char* name, Tick from, Tick now) {
  if (now - from <= kSlowTickHold) return;
  Log(kDebug, kRuntimeTag, "%s: 主循环释放 mutex_ (持有了 %llu ms)", name, now - from);
}

// One user's row in the table. `name` points to a string literal, so copies of the row stay valid.
struct Lines {
  const char* name;
  Line asking;
  Line acquired;
  Line releasing;
};

constexpr Lines LinesOf(LockUser user) {
  switch (user) {
    case LockUser::kLoadConfig:
      return {"LoadConfig", Asking, Acquired, Releasing};
    case LockUser::kSetTargetWindow:
      return {"SetTargetWindow", Asking, AcquiredLate, Nothing};
    case LockUser::kSwitchTargetWindow:
      return {"SwitchTargetWindow", Asking, AcquiredAt, ReleasingAt};
    case LockUser::kBuildEngine:
      return {"BuildEngine", Asking, AcquiredAt, ReleasingAt};
    case LockUser::kSetActiveDeviceByType:
      return {"SetActiveDeviceByType", Asking, AcquiredAt, Releasing};
    case LockUser::kSetActiveDeviceById:
      return {"SetActiveDeviceById", Asking, AcquiredAt, Releasing};
    case LockUser::kResume:
      return {"Resume", Asking, AcquiredLate, Nothing};
    case LockUser::kOnSceneNotify:
      return {"OnSceneNotify", Nothing, SceneAcquiredLate, Nothing};
    case LockUser::kOnDeviceRemovalEvent:
      return {"OnDeviceRemovalEvent", Asking, AcquiredAt, ReleasingAt};
    case LockUser::kOnDeviceArrivalEvent:
      return {"OnDeviceArrivalEvent", Asking, AcquiredAt, ReleasingAt};
    case LockUser::kWorkerTick:
      return {"Worker", Nothing, TickAcquiredLate, TickReleasingLate};
    // This user's scope includes a wait on a condition variable, which gives the mutex up
    // meanwhile. The time since `acquired_at_` would not be the time held, so no release line is
    // written.
    case LockUser::kWorkerSuspended:
      break;
  }
  // The suspended worker writes its own first line, which says why it is suspended.
  return {"Worker", Nothing, SuspendedAcquiredLate, Nothing};
}

}  // namespace

// The lock is built deferred, because the clock has to be read and the asking line written before
// the thread blocks.
TimedLock::TimedLock(FairMutex& mutex, LockUser user) : user_(user), lock_(mutex, std::defer_lock) {
  const Lines lines = LinesOf(user_);
  const Tick asked_at = GetTickCount64();
  lines.asking(lines.name, asked_at, asked_at);
  lock_.lock();
  // Read with the lock held: it ends the wait and starts the hold, so writing the acquired line
  // already counts as holding.
  acquired_at_ = GetTickCount64();
  lines.acquired(lines.name, asked_at, acquired_at_);
}

TimedLock::~TimedLock() {
  const Lines lines = LinesOf(user_);
  // The destructor's body runs before `lock_` is destroyed, so this line is written with the mutex
  // still held, and the logging itself delays the next user.
  if (log_release_) lines.releasing(lines.name, acquired_at_, GetTickCount64());
}

}  // namespace cvn
