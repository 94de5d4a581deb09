/*
 * Finds controllers, keeps them in the table and runs a detached poll thread for each.
 * ConnectDevices opens what is new or no longer running, sets it up, lights it and starts its
 * thread; that thread closes the device when its loop ends. mutex_ serialises connecting and
 * disposing. The poll threads do without it, so EndPollThread can wait for one while it is held.
 */
#include "gamepad/pad_library.h"

#include <chrono>
#include <thread>
#include <utility>

#include "gamepad/clock.h"
#include "gamepad/diagnostics.h"
#include "gamepad/platform.h"
#include "gamepad/poll_loop.h"

namespace cvn::pad {
namespace {

class ConnectMutexLock {
 public:
  ConnectMutexLock() { LockConnectMutex(); }
  ConnectMutexLock(const ConnectMutexLock&) = delete;
  ConnectMutexLock& operator=(const ConnectMutexLock&) = delete;
  ~ConnectMutexLock() { UnlockConnectMutex(); }
};

// DualShock 4 and DualSense count as one kind, so either passes for the other, but not for a
// Switch controller.
bool IsSameKind(ControllerFamily a, ControllerFamily b) { return (a == kSwitch) == (b == kSwitch); }

// A controller whose set-up fails is kept all the same, to be tried again.
void InitialiseAll(const ControllerTable::ByHandle& controllers) {
  const Stopwatch all;
  for (const auto& [handle, controller] : controllers) {
    PadDriver& driver = controller->driver();
    if (driver.initialised()) continue;
    const Stopwatch one;
    driver.Initialise();
    Timing("[PERF] device init cost: %.2f ms (handle=%d, type=%d)\n", one.milliseconds(), handle,
           driver.family());
    controller->WithState([](ControllerState& state) { state.last_report_time = Clock::now(); });
  }
  Timing("[PERF] all devices init cost: %.2f ms\n", all.milliseconds());
}

}  // namespace

PadLibrary& PadLibrary::Get() {
  // Never destroyed, because detached poll threads may still use it while the process exits.
  static PadLibrary& library = *std::make_unique<PadLibrary>().release();
  return library;
}

int PadLibrary::ConnectDevices() {
  const Stopwatch total;
  const ConnectMutexLock all_processes;
  std::unique_lock lock(mutex_);
  if (!session_) session_.emplace();

  Connecting connecting;
  OpenDevices(connecting);
  InitialiseAll(connecting.pending);
  LightAndStart(connecting.pending);
  const auto count = static_cast<int>(table_.Snapshot().size());
  // Released before the callbacks run, so that a host may call PadDisconnectAndDisposeAll from
  // one.
  lock.unlock();

  Timing("[PERF] PadConnectDevices total cost: %.2f ms (devices=%d)\n", total.milliseconds(),
         count);
  // Only new controllers are announced; one that got a fresh device under its old handle and
  // object is not.
  for (const int handle : connecting.created) callbacks_.connect(handle);
  return count;
}

void PadLibrary::DisposeAll() {
  callbacks_.state.Set(nullptr);
  callbacks_.touch.Set(nullptr);

  const std::lock_guard lock(mutex_);
  for (const auto& [handle, controller] : table_.TakeAll()) {
    // Goes before Cancel, after which nothing more reaches the device.
    controller->driver().Deinitialise();
    controller->driver().device().Cancel();
  }
  // Open devices hold sessions of their own, so hidapi stays up at least until the poll threads
  // have closed them.
  session_.reset();
}

void PadLibrary::OpenDevices(Connecting& connecting) {
  const Stopwatch enumeration;
  const std::vector<HidDeviceInfo> devices = EnumerateHidDevices();
  Timing("[PERF] hid_enumerate(0,0) cost: %.2f ms\n", enumeration.milliseconds());

  int supported = 0;
  for (const HidDeviceInfo& device : devices) {
    const std::optional<PadIdentity> identity = Identify(device);
    if (!identity) continue;
    ++supported;
    OpenDevice(device.path, *identity, connecting);
  }
  Timing("[PERF] HID total: %d, supported gamepads: %d\n", static_cast<int>(devices.size()),
         supported);
}

void PadLibrary::OpenDevice(const std::string& path, const PadIdentity& identity,
                            Connecting& connecting) {
  const std::shared_ptr<PadController> existing = FindByPath(path);
  const bool is_same = existing && IsSameKind(existing->driver().family(), identity.family);
  const bool has_thread = existing && HasPollThread(*existing);
  const int initialised = existing ? existing->driver().initialised() : -1;
  const int cancelled = existing ? existing->driver().device().cancelled() : -1;
  Progress("path: %s\n", path.c_str());
  Timing(
      "[PERF] skip_check: path=%s, found_in_byPath=%d, isSameController=%d, initialised=%d, "
      "thread=%d, cancel_thread=%d\n",
      path.c_str(), existing != nullptr, is_same, initialised, has_thread, cancelled);
  if (is_same && initialised && has_thread && !cancelled) {
    Progress("\tskipping already connected device (initialised, thread running)\n");
    Timing("[PERF] skipped device re-init (path=%s)\n", path.c_str());
    return;
  }

  const Stopwatch opening;
  std::unique_ptr<HidHandles> handles = OpenHidDevice(path);
  Timing("[PERF] hid_open_path cost: %.2f ms (path=%s)\n", opening.milliseconds(), path.c_str());
  // The old thread has not been touched yet, so a device that does not open leaves the existing
  // controller as it was.
  if (!handles) return;
  Progress("\topened new handle\n");

  std::shared_ptr<PadController> controller = existing;
  if (is_same) {
    // The old thread must be done first, since Attach is for the device's one reader.
    EndPollThread(*controller);
    Progress("\tinitialising with new handle\n");
  } else {
    controller = CreateController(path, identity.family);
    connecting.created.push_back(controller->handle());
  }
  controller->driver().init_from_device_info(identity, std::move(handles));
  connecting.pending[controller->handle()] = controller;
  // The replacement has the same handle, so the old controller must leave the table before
  // StartPollThread adds the new one.
  if (existing && !is_same) Replace(*existing);
}

std::shared_ptr<PadController> PadLibrary::FindByPath(const std::string& path) const {
  const auto entry = handle_by_path_.find(path);
  return entry == handle_by_path_.end() ? nullptr : table_.find_controller(entry->second);
}

bool PadLibrary::HasPollThread(const PadController& controller) const {
  // Ready means that the thread has closed the device, or never started. `at` finds an entry for a
  // controller from the table, because StartPollThread stores the future before it adds the
  // controller.
  return device_closed_.at(controller.handle()).wait_for(std::chrono::seconds(0)) !=
         std::future_status::ready;
}

// Does not wait for the thread's disconnect callback, which may itself be waiting to connect.
void PadLibrary::EndPollThread(PadController& controller) {
  Progress("\tending old thread and joining\n");
  controller.driver().device().Cancel();
  device_closed_.at(controller.handle()).wait();
}

std::shared_ptr<PadController> PadLibrary::CreateController(const std::string& path,
                                                            ControllerFamily family) {
  Progress("\tcreating new PadController\n");
  const int handle = handle_for_path(path);
  // The controller keeps a bare pointer, so it must point into the map's key, which stays put, and
  // not into the argument.
  const std::string& lasting_path = handle_by_path_.find(path)->first;
  return std::make_shared<PadController>(handle, lasting_path.c_str(), family);
}

int PadLibrary::handle_for_path(const std::string& path) {
  // No entry is removed here, so the size is a free handle: with 0, 1 and 2 taken, a new path gets
  // 3 and a known one keeps its own.
  const auto next_handle = static_cast<int>(handle_by_path_.size());
  return handle_by_path_.try_emplace(path, next_handle).first->second;
}

void PadLibrary::Replace(PadController& old_controller) {
  table_.Remove(old_controller);
  Progress("\tdeinitialising old controller\n");
  old_controller.driver().Deinitialise();
  Progress("\tending old thread\n");
  old_controller.driver().device().Cancel();
}

// Players are counted within each family, in the order of their handles.
void PadLibrary::LightAndStart(const ControllerTable::ByHandle& pending) {
  const Stopwatch lights;
  ControllerTable::ByHandle all = table_.Snapshot();
  all.insert(pending.begin(), pending.end());

  std::map<ControllerFamily, int> players;
  for (const auto& [handle, controller] : all) {
    PadDriver& driver = controller->driver();
    // With a Switch controller at handle 0, a DualSense at 1 and another Switch controller at 2,
    // the players are 1, 1 and 2.
    const int player = ++players[driver.family()];
    driver.Renumber(player);
    if (!pending.contains(handle)) continue;
    driver.ShowFirstLights(player);
    StartPollThread(controller);
  }
  Timing("[PERF] set lights cost: %.2f ms\n", lights.milliseconds());
}

// Should the thread not start, its promise is broken, and the next call takes the controller over.
void PadLibrary::StartPollThread(const std::shared_ptr<PadController>& controller) {
  Progress("\tstarting new thread\n");
  std::promise<void> device_closed;
  device_closed_[controller->handle()] = device_closed.get_future();
  controller->driver().device().HandOver();
  // Comes before the thread starts, so that one which ends at once finds its controller there to
  // remove.
  table_.Add(controller);
  std::thread([this, controller, device_closed = std::move(device_closed)]() mutable {
    Contain([&] { RunPollThread(*controller, device_closed); });
  }).detach();
}

void PadLibrary::RunPollThread(PadController& controller, std::promise<void>& device_closed) {
  // Stands if the loop throws, so that the controller is then removed like a lost one.
  PollEnd end = PollEnd::kLost;
  Contain([&] { end = poll_controller_loop(controller, callbacks_); });

  // A cancelled thread leaves the table alone, since whoever cancelled it has removed the
  // controller or is about to reuse it.
  if (end == PollEnd::kCancelled) {
    Progress("\tending cancelled thread\n");
  } else {
    Progress("\ttiming out thread\n");
    if (table_.Remove(controller)) Progress("\t\tremoving jc\n");
  }
  if (!table_.Holds(controller)) Progress("\t\tdeleting jc\n");
  // Here and not with the controller: only the thread that began a read can call it off.
  controller.driver().device().Close();
  // Only now may EndPollThread go on, with the device closed and free to be attached again.
  device_closed.set_value();

  callbacks_.disconnect(controller.handle(), end == PollEnd::kTimedOut);
}

}  // namespace cvn::pad
