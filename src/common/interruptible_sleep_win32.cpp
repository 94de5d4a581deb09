/*
 * Waits on a timer and an event at once, so a pause ends when it is due or at Interrupt, whichever
 * comes first.
 */
#include "common/interruptible_sleep_win32.h"

#include <array>
#include <cstdint>
#include <ratio>

namespace cvn {
namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, which MinGW's headers lack.
constexpr DWORD kHighResolution = 0x2;

using TimerTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

}  // namespace

// The TRUE makes the event manual-reset: a wait does not clear it, so an Interrupt that comes
// between two sleeps is not lost.
InterruptibleSleep::InterruptibleSleep()
    : interrupted_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      timer_(CreateWaitableTimerExW(nullptr, nullptr, kHighResolution, TIMER_ALL_ACCESS)) {}

void InterruptibleSleep::For(std::chrono::milliseconds duration) {
  const auto timeout = static_cast<DWORD>(duration.count());
  if (timeout == 0 || !interrupted_) return Sleep(timeout);

  // A negative time is counted from now.
  const LARGE_INTEGER due = {.QuadPart = -TimerTicks(duration).count()};
  // For 8 ms `due` is -80,000 ticks of 100 ns. Without a usable timer the event's own timeout
  // bounds the wait, at the system timer's coarser grain.
  if (timer_ && SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE)) {
    const std::array handles = {interrupted_.get(), timer_.get()};
    WaitForMultipleObjects(handles.size(), handles.data(), FALSE, INFINITE);
  } else {
    WaitForSingleObject(interrupted_.get(), timeout);
  }
}

void InterruptibleSleep::Interrupt() { SetEvent(interrupted_.get()); }

void InterruptibleSleep::Reset() { ResetEvent(interrupted_.get()); }

}  // namespace cvn
