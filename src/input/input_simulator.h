#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "input/desktop.h"
#include "input/input_backend.h"

namespace cvn {

// The one way out for keyboard and mouse events. It remembers what it has pressed, so that it can
// let go of it all. Until it is initialised it drops every event, and its destructor sends nothing.
// It has no lock: the mapping runtime's guards it.
class InputSimulator {
 public:
  // The desktop must outlive the simulator.
  explicit InputSimulator(IDesktop& desktop) : desktop_(desktop) {}

  // Creates the backend that the build option CVN_INPUT_BACKEND names.
  void Initialize();
  // The same for "auto", "sendinput" or "injection".
  void Initialize(std::string_view backend_setting);
  bool IsInitialized() const { return primary_ != nullptr; }
  // "None" until initialised.
  const char* BackendName() const;

  // From now on events may be held back until Flush, so that a tick's go out together.
  void EnableBatching();
  void Flush();

  void KeyDown(std::uint16_t vk);
  void KeyUp(std::uint16_t vk);
  // Both take SendInput's mouse-event flags.
  void MouseButtonDown(std::uint32_t down_flag);
  void MouseButtonUp(std::uint32_t up_flag);
  void MouseMove(std::int32_t dx, std::int32_t dy);
  // In pixels of the primary screen.
  void MouseMoveAbsolute(std::int32_t x, std::int32_t y);
  void MouseWheel(std::int32_t amount, bool horizontal);

  // Sends the batch, then releases every held key and button (by its down flag) but those to keep,
  // at once and in the order they were pressed.
  void ReleaseHeldExcept(const std::set<std::uint16_t>& keep_keys,
                         const std::set<std::uint32_t>& keep_buttons);
  void ReleaseAll() { ReleaseHeldExcept({}, {}); }

  static bool IsExtendedKey(std::uint16_t vk);

 private:
  IDesktop& desktop_;
  std::unique_ptr<IInputBackend> primary_;
  // Always SendInput and never batching, so that any thread can release through it at once.
  std::unique_ptr<IInputBackend> fallback_;
  bool batching_ = false;
  // Both in the order of the first press.
  std::vector<std::uint16_t> held_keys_;
  std::vector<std::uint32_t> held_buttons_;
  int moves_since_logged_ = 0;
};

}  // namespace cvn
