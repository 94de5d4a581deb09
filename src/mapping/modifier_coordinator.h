#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "common/gamepad_state.h"
#include "config/mapping_config.h"
#include "mapping/input_source.h"

namespace cvn {

//          pressed             a chord fires
//   kIdle ---------> kPending ---------------> kConsumed
//
// Both return to kIdle on the release, which from kPending replays the input's own press.
enum class ModifierState { kIdle, kPending, kConsumed };

// Decides whether the press of a chord's modifier belongs to the chord or to its own mapping.
class ModifierCoordinator final : public IModifierQuery {
 public:
  void Register(const std::set<std::string>& names, const SourceMap& sources);
  // Follows a change of the effective sources. Modifiers that remain keep their state.
  void Rebuild(const SourceMap& sources);

  // Runs before the sources, so that a modifier pressed together with its chord counts as held.
  void ProcessModifiers(const GamepadState& state, std::uint64_t now_ms);
  // For a modifier that was held before its action set became active: its release replays nothing.
  void ConsumeHeld(const std::string& name);
  void Reset();

  bool IsModifier(const std::string& name) const override { return modifiers_.contains(name); }
  void MarkConsumed(const std::string& name) override;

 private:
  struct ModifierEntry {
    InputSource* source = nullptr;  // Null when no active layer has such an input.
    ModifierState state = ModifierState::kIdle;
    std::uint64_t press_time = 0;
  };

  static void OnRelease(const std::string& name, ModifierEntry& entry, std::uint64_t now_ms);
  static void OnRemoval(const std::string& name, const ModifierEntry& entry);

  std::map<std::string, ModifierEntry> modifiers_;
};

}  // namespace cvn
