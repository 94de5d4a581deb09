// The part of InputSource that serves as a radial menu's trigger. Such a source's own activators
// fire only when a press too short to open the menu is replayed.

#include "common/log.h"
#include "common/target_window.h"
#include "mapping/input_source.h"
#include "mapping/radial_menu_view.h"

namespace cvn {
namespace {

constexpr char kTag[] = "InputSource";
constexpr char kMenuTag[] = "RadialMenu";

void HideOverlay() {
  if (IRadialMenuOverlay* overlay = g_radial_menu_overlay) overlay->Hide();
}

}  // namespace

void InputSource::ProcessRadialTrigger(const GamepadState& state, bool active,
                                       std::uint64_t now_ms) {
  if (active && !was_active_ && !radial_menu_->IsOpen()) {
    radial_menu_->BeginWaiting(now_ms);
    Suppress();
    Log(kDebug, kTag, "径向菜单触发键 %s 按下 → Waiting", name_.c_str());
  }
  was_active_ = active;
  if (!radial_menu_->IsOpen()) return;

  // Not on the edge alone, which goes to the modifier coordinator if a layer has made this input a
  // modifier meanwhile.
  if (active) {
    UpdateRadialMenu(state, now_ms);
  } else {
    ReleaseRadialTrigger(now_ms);
  }
}

void InputSource::ReleaseRadialTrigger(std::uint64_t now_ms) {
  const bool was_shown = radial_menu_->state() == RadialMenuState::kActive;
  radial_menu_->Close();
  if (was_shown) {
    Log(kDebug, kMenuTag, "触发键释放 → 取消菜单");
    ClearSuppression();
    HideOverlay();
    Log(kDebug, kTag, "径向菜单 Active 释放 → 取消菜单");
    return;
  }

  Log(kDebug, kMenuTag, "触发键短按释放 → Inactive（不触发菜单）");
  const std::uint64_t held_ms = now_ms - radial_menu_->press_time();
  const bool chorded = FallbackTrigger(held_ms, radial_menu_->press_time(), now_ms);
  Log(kDebug, kTag, "径向菜单 Waiting 短按释放 → FallbackTrigger (按住 %llums)",
      static_cast<unsigned long long>(held_ms));
  const ActivatorEntry* chord = chorded ? FiredChord() : nullptr;
  if (!chord) return;
  for (const std::string& modifier : chord->config.modifiers) {
    Log(kDebug, kTag, "  → 通知修饰键 %s 被消费（径向菜单回退）", modifier.c_str());
    context_.modifier_query.MarkConsumed(modifier);
  }
}

void InputSource::UpdateRadialMenu(const GamepadState& state, std::uint64_t now_ms) {
  RadialMenu& menu = *radial_menu_;
  IRadialMenuOverlay* overlay = g_radial_menu_overlay;
  const RadialMenu::Outcome outcome = menu.Update(state, now_ms);
  if (outcome.activated) {
    Log(kInfo, kTag, "径向菜单激活，触发键 %s", name_.c_str());
    const RadialMenuConfig& config = menu.config();
    if (overlay) {
      overlay->Show(g_target_window, menu.items(), config.name, config.size, config.position,
                    config.opacity);
    }
  }

  if (outcome.chosen) {
    ClearSuppression();
    HideOverlay();
    context_.executor.ExecutePulse(*outcome.chosen);
    Log(kDebug, kTag, "径向菜单摇杆回中 → 确认选择并关闭");
  } else if (menu.state() == RadialMenuState::kActive && overlay && overlay->IsVisible()) {
    overlay->UpdateSelection(menu.hovered_sector(), menu.items());
  }
}

}  // namespace cvn
