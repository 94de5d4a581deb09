/*
 * Holds back a modifier's own press until it is known whether a chord used it: on release an
 * unused press is replayed, a used one is dropped. Register or Rebuild fills the map,
 * ProcessModifiers follows the pad on each tick, and MarkConsumed records a fired chord in
 * between. The entries keep raw pointers to sources that the layers own, so Rebuild has to run
 * while the previous sources still exist, because removal calls into them.
 */
#include "mapping/modifier_coordinator.h"

#include "common/log.h"

namespace cvn {
namespace {

constexpr char kTag[] = "ModifierCoordinator";
constexpr char kInputTag[] = "Input";

std::set<std::string> ModifiersOf(const SourceMap& sources) {
  std::set<std::string> names;
  for (const auto& [name, source] : sources) {
    if (!source) continue;
    for (const ActivatorEntry& entry : source->entries()) {
      names.insert(entry.config.modifiers.begin(), entry.config.modifiers.end());
    }
  }
  return names;
}

}  // namespace

void ModifierCoordinator::Register(const std::set<std::string>& names, const SourceMap& sources) {
  for (const std::string& name : names) {
    InputSource* source = FindSourceIn(sources, name);
    // Replaces the whole entry, so a name registered again starts over in kIdle, unlike in
    // Rebuild.
    modifiers_[name] = {source};
    Log(kDebug, kTag, source ? "修饰键注册: %s（有原始输入源）" : "修饰键注册: %s（无原始输入源）",
        name.c_str());
  }
  Log(kDebug, kTag, "修饰键注册完成: %zu 个", modifiers_.size());
}

void ModifierCoordinator::Rebuild(const SourceMap& sources) {
  const std::set<std::string> wanted = ModifiersOf(sources);
  for (auto it = modifiers_.begin(); it != modifiers_.end();) {
    if (wanted.contains(it->first)) {
      ++it;
    } else {
      OnRemoval(it->first, it->second);
      it = modifiers_.erase(it);
    }
  }
  for (const std::string& name : wanted) {
    // Leaves an existing entry as it is, so a modifier held across a layer change stays kPending
    // or kConsumed. The source is looked up again because the name may now resolve to another
    // layer's source.
    const auto [entry, added] = modifiers_.try_emplace(name);
    entry->second.source = FindSourceIn(sources, name);
    if (added) Log(kDebug, kTag, "修饰键新增: %s", name.c_str());
  }
  Log(kDebug, kTag, "修饰键动态重建完成: %zu 个", modifiers_.size());
}

void ModifierCoordinator::ProcessModifiers(const GamepadState& state, std::uint64_t now_ms) {
  for (auto& [name, entry] : modifiers_) {
    if (!entry.source || !entry.source->enabled()) continue;
    const bool active = entry.source->IsActive(state);
    // The press is judged by the entry's state, not by was_active, so an input still down after
    // Reset counts as a new press unless ConsumeHeld follows.
    if (active && entry.state == ModifierState::kIdle) {
      Log(kDebug, kInputTag, "  → 修饰键处理: %s 进入 kPending", name.c_str());
      entry.state = ModifierState::kPending;
      entry.press_time = now_ms;
      entry.source->Suppress();
    } else if (!active && entry.state != ModifierState::kIdle) {
      OnRelease(name, entry, now_ms);
    }
    entry.source->set_was_active(active);
  }
}

void ModifierCoordinator::ConsumeHeld(const std::string& name) {
  // The name must be registered, since at() throws otherwise, and its entry must have a source.
  ModifierEntry& entry = modifiers_.at(name);
  entry.state = ModifierState::kConsumed;
  entry.source->Suppress();
}

void ModifierCoordinator::Reset() {
  for (auto& [name, entry] : modifiers_) entry.state = ModifierState::kIdle;
}

void ModifierCoordinator::MarkConsumed(const std::string& name) {
  const auto found = modifiers_.find(name);
  // Unknown names and repeated calls change nothing, so several chords may fire during one hold of
  // the modifier.
  if (found == modifiers_.end() || found->second.state != ModifierState::kPending) return;
  found->second.state = ModifierState::kConsumed;
  Log(kDebug, kTag, "修饰键 %s: kPending → kConsumed", name.c_str());
}

void ModifierCoordinator::OnRelease(const std::string& name, ModifierEntry& entry,
                                    std::uint64_t now_ms) {
  Log(kDebug, kInputTag, "  → 修饰键处理: %s 释放", name.c_str());
  if (entry.state == ModifierState::kPending) {
    // Pressed at 1000 and released at 1180 with no chord between, the source gets a held time of
    // 180.
    const std::uint64_t held_ms = now_ms - entry.press_time;
    entry.source->FallbackTrigger(held_ms, entry.press_time, now_ms);
    Log(kDebug, kTag, "修饰键 %s: kPending → Fallback (按住 %llums)", name.c_str(),
        static_cast<unsigned long long>(held_ms));
  } else {
    entry.source->ClearSuppression();
    Log(kDebug, kTag, "修饰键 %s: kConsumed → kIdle", name.c_str());
  }
  entry.state = ModifierState::kIdle;
}

void ModifierCoordinator::OnRemoval(const std::string& name, const ModifierEntry& entry) {
  // A press still pending is handed back with a held time of 0 instead of being lost with its
  // entry.
  if (entry.source && entry.state == ModifierState::kPending) {
    entry.source->FallbackTrigger(/*held_ms=*/0, entry.press_time, /*now_ms=*/0);
  } else if (entry.source && entry.state == ModifierState::kConsumed) {
    entry.source->ClearSuppression();
  }
  Log(kDebug, kTag, "修饰键移除: %s", name.c_str());
}

}  // namespace cvn
