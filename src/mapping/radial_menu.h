#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/mapping_config.h"
#include "mapping/radial_menu_view.h"
#include "mapping/stick.h"

namespace cvn {

//              trigger pressed            held for hold_time
//   kInactive ----------------> kWaiting -------------------> kActive
//
// Both return to kInactive when the trigger is released, and kActive also when the stick, having
// pointed at an item, is back in the centre. That chooses the item.
enum class RadialMenuState { kInactive, kWaiting, kActive };

// A ring of actions around a stick. Its trigger's input source drives it and shows it.
class RadialMenu {
 public:
  struct Outcome {
    bool activated = false;
    const Action* chosen = nullptr;
  };

  // Null when the menu is disabled or none of its items does anything.
  static std::unique_ptr<RadialMenu> Build(const RadialMenuConfig& config,
                                           const MacroTable& macros);
  RadialMenu(const RadialMenuConfig& config, std::vector<RadialMenuItem> items);

  void BeginWaiting(std::uint64_t now_ms);
  // One tick of an open menu.
  Outcome Update(const GamepadState& pad, std::uint64_t now_ms);
  // Leaves the window alone, so that any thread may call it.
  void Close();

  RadialMenuState state() const { return state_; }
  bool IsOpen() const { return state_ != RadialMenuState::kInactive; }
  std::uint64_t press_time() const { return press_time_; }
  int hovered_sector() const { return hovered_sector_; }
  // The stick that does nothing else while the menu is open.
  Stick stick() const { return stick_; }
  const RadialMenuConfig& config() const { return config_; }
  std::vector<RadialMenuItem>& items() { return items_; }

 private:
  static constexpr int kNoSector = -1;

  int SectorOf(StickPosition position) const;

  const RadialMenuConfig config_;
  const Stick stick_;
  std::vector<RadialMenuItem> items_;

  RadialMenuState state_ = RadialMenuState::kInactive;
  std::uint64_t press_time_ = 0;
  int hovered_sector_ = kNoSector;
  int selected_index_ = kNoSector;  // The sector last pointed at.
};

}  // namespace cvn
