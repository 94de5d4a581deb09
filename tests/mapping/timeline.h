#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/toast.h"
#include "mapping/action_set_manager.h"
#include "mapping/radial_menu_view.h"
#include "support/fake_desktop.h"
#include "support/stepped_clock.h"

namespace cvn::test {

// Runs a mapping file through the real reader and the real engines, as the mapping worker would.
//
// A timeline is a row of words. Only a wait runs ticks, so all that precedes it falls in one tick.
//
//   200                    wait so many milliseconds
//   +South  -South         press or release a button
//   left(0,1)  right(0,0)  move a stick
//   lt(0.5)  rt(0)         pull an analogue trigger
//   neutral                let go of everything
//   scene(Map)  scene()    make this scene the active one, or none
//   cursor(1)  cursor(0)   show or hide the cursor
//   cancel  rebuild        what the runtime does on a pause and on a reload
//   poll(16)               set the time between ticks, which is 1 ms at first
//
// The output is in FakeDesktop's notation, with the milliseconds that pass between events. The
// radial menu's window adds "show", "hide" and, when the highlight moves, "point(1)".
class TimelinePlayer final : private IToastOverlay,
                             private IRadialMenuOverlay,
                             private ITargetWindowProvider {
 public:
  // Throws if the file does not load.
  explicit TimelinePlayer(std::string_view mapping_file);
  ~TimelinePlayer() override;

  // Goes on where the last call ended. Throws at an unknown word.
  std::string Play(std::string_view timeline);

  ActionSetManager& manager() { return manager_; }
  std::uint64_t ticks() const { return ticks_; }

  FakeDesktop desktop;
  std::vector<std::string> toasts;
  std::vector<std::string> menu_labels;  // Of the menu on screen; empty while it is hidden.

 private:
  void Perform(const std::string& word);
  void Call(const std::string& name, const std::string& argument);
  void Wait(std::uint64_t ms);
  void Rebuild();
  void Record(const std::string& events);

  void Show(WindowHandle, std::string_view text, std::chrono::milliseconds) override;
  void Show(WindowHandle, const std::vector<RadialMenuItem>& items, std::string_view, float,
            const std::string&, float) override;
  void UpdateSelection(int index, const std::vector<RadialMenuItem>&) override;
  void Hide() override;
  bool IsVisible() const override { return !menu_labels.empty(); }
  WindowHandle GetTargetWindow() const override { return const_cast<FakeDesktop*>(&desktop); }

  MappingConfig config_;
  SteppedClock clock_;
  std::unique_ptr<SceneTable> scenes_;
  ActionSetManager manager_{desktop, clock_};
  GamepadState pad_;
  std::uint64_t poll_ms_ = 1;
  std::uint64_t ticks_ = 0;
  int highlight_ = -1;
  std::string output_;
  std::uint64_t last_event_ms_ = 0;
};

struct TimelineCase {
  const char* behaviour;
  const char* timeline;
  const char* output;
};

// Plays each case on a fresh player, which has been idle for a second.
void ExpectTimelines(std::string_view mapping_file, std::initializer_list<TimelineCase> cases);

}  // namespace cvn::test
