/*
 * Builds radial menus from their configuration and turns stick positions into a chosen action. The
 * trigger's source calls BeginWaiting on the press, Update on each tick while it is held, and
 * Close on the release. Nothing here sends input or touches the window: Update reports through its
 * Outcome, and the caller executes the action and drives the overlay.
 */
#include "mapping/radial_menu.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "common/log.h"
#include "config/action_parser.h"

namespace cvn {
namespace {

constexpr char kTag[] = "RadialMenu";
constexpr float kFullCircle = 360;

Stick StickNamed(const std::string& name) {
  // Other names, the empty one included, give kNone, for which ReadStick reads the left stick.
  if (name == "left") return Stick::kLeft;
  return name == "right" ? Stick::kRight : Stick::kNone;
}

std::string ShownLabel(const std::string& label, const Action& action) {
  switch (action.type) {
    case ActionType::KeyHold:
      return label + '\n' + action.name;
    case ActionType::Macro:
    case ActionType::CycleNext:
    case ActionType::CyclePrev:
    case ActionType::MouseWheel:
      return label + '\n' + action.raw;
    default:
      return label;
  }
}

}  // namespace

std::unique_ptr<RadialMenu> RadialMenu::Build(const RadialMenuConfig& config,
                                              const MacroTable& macros) {
  if (!config.enabled || config.items.empty()) {
    Log(kInfo, kTag, "径向菜单未启用");
    return nullptr;
  }

  std::vector<RadialMenuItem> items;
  for (const RadialMenuItemConfig& item : config.items) {
    Action action = ParseAction(item.action, macros);
    // Dropped items leave no gap, so sectors count only the kept ones: 8 configured items with 2
    // dropped give 6 sectors of 60 degrees.
    if (action.type == ActionType::None) {
      Log(kWarn, kTag, "菜单项 \"%s\" 的 action 解析为 None，跳过", item.label.c_str());
    } else {
      // Braced initialisers are evaluated from left to right, so the label is made before the
      // action is moved from.
      items.push_back({ShownLabel(item.label, action), std::move(action)});
    }
  }
  if (items.empty()) {
    Log(kWarn, kTag, "所有菜单项的 action 均无效，径向菜单不启用");
    return nullptr;
  }

  Log(kInfo, kTag,
      "径向菜单已构建: trigger=%s, stick=%s, deadzone=%.2f, hold_time=%d, %zu 个菜单项",
      config.trigger.c_str(), config.stick.c_str(), config.deadzone, config.hold_time,
      items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    Log(kDebug, kTag, "  [%zu] %s → %s", i, items[i].label.c_str(), items[i].action.raw.c_str());
  }
  return std::make_unique<RadialMenu>(config, std::move(items));
}

// Needs at least one item, because SectorOf divides by their number. Build sees to that.
RadialMenu::RadialMenu(const RadialMenuConfig& config, std::vector<RadialMenuItem> items)
    : config_(config), stick_(StickNamed(config.stick)), items_(std::move(items)) {}

void RadialMenu::BeginWaiting(std::uint64_t now_ms) {
  state_ = RadialMenuState::kWaiting;
  press_time_ = now_ms;
  Log(kDebug, kTag, "触发键按下 → Waiting (time=%llu)", static_cast<unsigned long long>(now_ms));
}

RadialMenu::Outcome RadialMenu::Update(const GamepadState& pad, std::uint64_t now_ms) {
  Outcome outcome;
  if (state_ == RadialMenuState::kWaiting) {
    const std::uint64_t held_ms = now_ms - press_time_;
    // cmp_less compares the signed setting by value, so a negative hold_time opens the menu at
    // once instead of wrapping to a huge number. At 300, a hold of 299 ms still waits and one of
    // 300 opens. The opening tick goes on to read the stick.
    if (std::cmp_less(held_ms, config_.hold_time)) return outcome;
    state_ = RadialMenuState::kActive;
    outcome.activated = true;
    Log(kInfo, kTag, "长按阈值到达 (%llu ms) → Active", static_cast<unsigned long long>(held_ms));
  }

  const StickPosition position = ReadStick(pad, stick_);
  // Requiring a selection keeps a stick that rests in the centre from choosing something as the
  // menu opens. The pointer in the outcome stays valid after Close, which leaves the items alone.
  if (config_.center_threshold > position.Magnitude() && selected_index_ != kNoSector) {
    const RadialMenuItem& item = items_[selected_index_];
    Log(kInfo, kTag, "摇杆回中确认选择: [%d] %s → %s", selected_index_, item.label.c_str(),
        item.action.raw.c_str());
    outcome.chosen = &item.action;
    Close();
    return outcome;
  }

  const int sector = SectorOf(position);
  // The hovered sector follows the stick into the dead zone, but the selection stays. With a
  // deadzone of 0.5 and a center_threshold of 0.2, a stick at 0.3 highlights nothing, yet falling
  // to 0.1 still chooses the last item. The exchange must come first in the condition so that it
  // runs on every tick.
  if (std::exchange(hovered_sector_, sector) != sector && sector != kNoSector) {
    selected_index_ = sector;
    Log(kDebug, kTag, "选中扇区: [%d] %s", sector, items_[sector].label.c_str());
  }
  return outcome;
}

void RadialMenu::Close() {
  // press_time_ is kept, since ReleaseRadialTrigger reads it after closing.
  state_ = RadialMenuState::kInactive;
  hovered_sector_ = kNoSector;
  selected_index_ = kNoSector;
}

// Sector 0 is centred on straight up and the others follow clockwise.
int RadialMenu::SectorOf(StickPosition position) const {
  if (config_.deadzone > position.Magnitude()) return kNoSector;
  // With x as the first argument the angle runs clockwise from straight up: right is 90, and left
  // is -90, which becomes 270 below.
  float degrees =
      std::atan2(position.x, position.y) * (kFullCircle / 2) / std::numbers::pi_v<float>;
  if (std::isnan(degrees)) return kNoSector;
  if (degrees < 0) degrees += kFullCircle;
  const int count = static_cast<int>(items_.size());
  const float width = kFullCircle / static_cast<float>(count);
  // Half a width is added to centre the sectors. With 4 items, 350 degrees gives (350 + 45) / 90,
  // cut to 4, and the remainder brings it back to sector 0 instead of past the last item.
  return static_cast<int>((degrees + width / 2) / width) % count;
}

}  // namespace cvn
