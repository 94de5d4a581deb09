/*
 * Carries held keys from the engine that is being left to the one that follows. It collects the
 * old engine's activators that are on and may cross, looks in the new engine for the entry with
 * the same source name and index, and passes each match over without an event. The simulator then
 * releases whatever was not matched, so a kept key sees neither a release nor a second press.
 */
#include "mapping/cross_action_set.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "common/log.h"

namespace cvn {
namespace {

constexpr char kTag[] = "ActionSetManager";

// An activator that holds a key or mouse button which may outlast its action set.
struct CrossActionSetRecord {
  ActivatorEntry& entry() const { return source->entries()[index]; }

  InputSource* source = nullptr;
  std::size_t index = 0;
};

// A latched toggle may cross with its input up, while a plain hold needs the input down, because
// the input's release is what ends it. A replayed press whose input is already up therefore stays
// behind.
bool MayCross(const ActivatorEntry& entry, bool input_held) {
  const ActivatorConfig& config = entry.config;
  return config.cross_action_set && config.action.type == ActionType::KeyHold &&
         entry.activator->IsOn() && (input_held || config.toggle);
}

// What the engine holds that may be carried over, in the order of the sources' names.
std::vector<CrossActionSetRecord> CrossActionSet(const MappingEngine& engine) {
  std::vector<CrossActionSetRecord> records;
  for (const auto& [name, source] : engine.sources()) {
    for (std::size_t i = 0; source && i < source->entries().size(); ++i) {
      if (!MayCross(source->entries()[i], source->was_active())) continue;
      records.push_back({source, i});
      const ActivatorConfig& config = source->entries()[i].config;
      Log(kDebug, "MappingEngine",
          "CrossActionSet 收集: source=%s, idx=%zu, vk=%d, mouse=0x%X, toggle=%d, toggle_on=%d",
          name.c_str(), i, config.action.vk, config.action.mouse_down_flag, config.toggle,
          config.toggle);
    }
  }
  return records;
}

// Logs why not.
bool MapsAlike(const CrossActionSetRecord& record, const ActivatorConfig& next) {
  const char* name = record.source->name().c_str();
  const std::size_t index = record.index;
  const ActivatorConfig& old = record.entry().config;
  // The first mismatch is logged and ends the test.
  if (!next.cross_action_set) {
    Log(kWarn, kTag,
        "CrossActionSet 匹配失败: 源 \"%s\" activator[%zu] 在新操作集中未设置 cross_action_set=true",
        name, index);
  } else if (next.type != old.type) {
    Log(kWarn, kTag, "CrossActionSet 匹配失败: 源 \"%s\" activator[%zu] 类型不一致 (旧=%d, 新=%d)",
        name, index, static_cast<int>(old.type), static_cast<int>(next.type));
  } else if (next.toggle != old.toggle) {
    // The new activator takes over either a latch or an active state, so both sides must be of one
    // kind.
    Log(kWarn, kTag, "CrossActionSet 匹配失败: 源 \"%s\" activator[%zu] toggle 配置不一致", name,
        index);
  } else if (next.action.type != ActionType::KeyHold) {
    Log(kWarn, kTag,
        "CrossActionSet 匹配失败: 源 \"%s\" activator[%zu] 新操作集中 action 类型非 KeyHold", name,
        index);
  } else if (next.action.vk != old.action.vk ||
             next.action.mouse_down_flag != old.action.mouse_down_flag) {
    Log(kWarn, kTag,
        "CrossActionSet 匹配失败: 源 \"%s\" activator[%zu] 输出键位不一致 (旧 vk=%d/mouse=0x%X, 新 vk=%d/mouse=0x%X)",
        name, index, old.action.vk, old.action.mouse_down_flag, next.action.vk,
        next.action.mouse_down_flag);
  } else {
    return true;
  }
  return false;
}

// The source of `engine` that can take the record's key over, or null with a warning.
InputSource* FindSuccessor(const CrossActionSetRecord& record, const MappingEngine& engine) {
  const std::string& name = record.source->name();
  InputSource* source = engine.FindSource(name);
  // A source that is never processed would never see the release.
  if (!source || !engine.Processes(*source)) {
    Log(kWarn, kTag, "CrossActionSet 匹配失败: 新操作集 \"%s\" 中未找到源 \"%s\"",
        engine.label().c_str(), name.c_str());
    return nullptr;
  }
  // Activators pair up by position, so a record with index 2 needs at least three entries in the
  // new source.
  if (record.index >= source->entries().size()) {
    Log(kWarn, kTag,
        "CrossActionSet 匹配失败: 源 \"%s\" 在新操作集中 activator 数量不足 (需要 index=%zu)",
        name.c_str(), record.index);
    return nullptr;
  }
  return MapsAlike(record, source->entries()[record.index].config) ? source : nullptr;
}

}  // namespace

void HandOverHeldKeys(MappingEngine& from, MappingEngine& to, InputSimulator& simulator) {
  std::set<std::uint16_t> keep_keys;
  std::set<std::uint32_t> keep_buttons;
  // The list is complete before the loop changes any activator.
  for (const CrossActionSetRecord& record : CrossActionSet(from)) {
    InputSource* successor = FindSuccessor(record, to);
    if (!successor) continue;
    const Action& action = record.entry().config.action;
    if (action.is_mouse) {
      keep_buttons.insert(action.mouse_down_flag);
    } else {
      keep_keys.insert(action.vk);
    }
    Log(kInfo, kTag,
        "CrossActionSet 匹配成功: 源 \"%s\" activator[%zu] 键位保留 (vk=%d, mouse=0x%X)",
        successor->name().c_str(), record.index, action.vk, action.mouse_down_flag);
    // The old activator forgets the key silently; otherwise a later Reset of it would send a
    // release for a key that is meant to stay down.
    record.entry().activator->ClearState();
    // The new side takes the key as already down, so it sends no second press and later sends the
    // release itself.
    successor->TakeOver(record.index, to.NowMs());
  }

  if (keep_keys.empty() && keep_buttons.empty()) {
    from.ReleaseAllActiveKeys();
  } else {
    // Goes by what the simulator holds: with keys 16 and 87 down and only 16 matched, 87 goes up
    // and 16 stays.
    simulator.ReleaseHeldExcept(keep_keys, keep_buttons);
    from.ResetState();
  }
}

}  // namespace cvn
