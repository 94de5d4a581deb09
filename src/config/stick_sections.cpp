/*
 * Turns a stick's table into a StickConfig, for an action set or for a sub-layer. ParseStick picks
 * the table and the names for messages, then hands over to ParseSetStick, which knows all modes,
 * or to ParseStickOverride, which takes only Buttons. In Buttons mode both call EnterButtonsMode
 * before the directions are read, because it sets the thresholds that ParseDirections uses as
 * defaults. The shorthand modes skip ParseDirections and have Expand fill in the four keys.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "common/string_utils.h"
#include "config/action_parser.h"
#include "config/config_log.h"
#include "config/config_value_access.h"
#include "config/input_sections.h"

namespace cvn::config {
namespace {

// Ties a direction's key in the file to the word used in its name and to its field, so one loop
// can serve all four.
struct Direction {
  const char* key;
  const char* word;
  AnalogMappingConfig StickConfig::*member;
};

// Expand pairs this array with a shorthand's keys by index, so the order here must match kWasd,
// kArrows and the swaps in Expand.
constexpr std::array<Direction, 4> kDirections = {{
    {"up", "Up", &StickConfig::up},
    {"down", "Down", &StickConfig::down},
    {"left", "Left", &StickConfig::left},
    {"right", "Right", &StickConfig::right},
}};

// A mode that stands for four keys, given in the order of kDirections.
struct Shorthand {
  bool is_wasd;
  std::array<const char*, kDirections.size()> keys;
};

constexpr Shorthand kWasd = {true, {"W", "S", "A", "D"}};
constexpr Shorthand kArrows = {false, {"Up", "Down", "Left", "Right"}};

// One stick's table, and the two names by which messages call it.
struct StickSection {
  const toml::table& table;
  const char* key;
  const char* prefix;
  Owner owner;
};

void EnterButtonsMode(const StickSection& section, float threshold, StickConfig& stick) {
  stick.mode = StickMode::Buttons;
  for (const Direction& direction : kDirections) {
    AnalogMappingConfig& mapping = stick.*direction.member;
    mapping.name = std::string(section.prefix) + '_' + direction.word;
    mapping.threshold = threshold;
  }
}

// Returns how many directions got an activator.
int ParseDirections(const StickSection& section, const ActivatorReader& reader,
                    StickConfig& stick) {
  const bool in_set = section.owner == Owner::kActionSet;
  int mapped = 0;
  for (const Direction& direction : kDirections) {
    const toml::table* table = FindTable(section.table, direction.key);
    if (!table) continue;
    AnalogMappingConfig& mapping = stick.*direction.member;
    // A sub-layer's direction has no threshold of its own: the key is not read there, and the
    // value from EnterButtonsMode stands.
    if (in_set) mapping.threshold = GetConfigFloat(*table, "threshold", mapping.threshold);
    if (const toml::array* activators = FindArray(*table, "activators")) {
      mapping.activators = reader.ParseActivatorConfig(*activators);
      if (mapping.enabled()) ++mapped;
    } else if (FindString(*table, "action")) {
      // A bare action is refused with an error for both owners, and the direction stays without
      // activators. If an activators array is present too, the action is not looked at.
      if (in_set) {
        Log(kError, kTag, "%s.%s 不支持 action 简写模式，请使用 [[%s.%s.activators]] 完整模式",
            section.key, direction.key, section.key, direction.key);
      } else {
        Log(kError, kTag, "子层摇杆 %s.%s 不支持 action 简写模式，请使用 activators 完整模式",
            section.prefix, direction.word);
      }
    }
  }
  return mapped;
}

void Expand(const Shorthand& shorthand, const StickSection& section, StickConfig& stick) {
  // A copy, since the bindings below swap its elements and the shorthand is constant. With
  // invert_y, WASD becomes S, W, A, D, so up is mapped to S; the log shows the swapped order.
  auto keys = shorthand.keys;
  auto& [up, down, left, right] = keys;
  if (stick.invert_y) std::swap(up, down);
  if (stick.invert_x) std::swap(left, right);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    (stick.*kDirections[i].member).activators.emplace_back().action = ParseAction(keys[i], {});
  }
  Log(kInfo, kTag,
      shorthand.is_wasd ? "%s 映射: WASD（自动展开为 %s/%s/%s/%s）(死区=%.2f%s%s)"
                        : "%s 映射: Arrows（自动展开为 %s/%s/%s/%s）(死区=%.2f%s%s)",
      section.key, up, down, left, right, stick.deadzone, stick.invert_x ? ", invert_x" : "",
      stick.invert_y ? ", invert_y" : "");
}

// A single direction's table puts the shorthand out of use for all four.
void ParseButtonsMode(const StickSection& section, const std::string& mode,
                      const ActivatorReader& reader, StickConfig& stick) {
  EnterButtonsMode(section, kDefaultDirectionThreshold, stick);
  const auto has_table = [&](const Direction& direction) {
    return FindTable(section.table, direction.key) != nullptr;
  };
  // With mode "wasd" and only an up table, for example, up gets its activators and the other three
  // directions stay empty.
  if (std::ranges::any_of(kDirections, has_table)) {
    const int mapped = ParseDirections(section, reader, stick);
    Log(kInfo, kTag, "%s 映射: Buttons（完整模式，%d 个方向）(死区=%.2f)", section.key, mapped,
        stick.deadzone);
  } else if (mode == "buttons") {
    Log(kWarn, kTag, "%s mode=Buttons 但未定义方向子表（up/down/left/right），摇杆方向将无映射",
        section.key);
  } else {
    Expand(mode == "wasd" ? kWasd : kArrows, section, stick);
  }
}

StickConfig ParseSetStick(const StickSection& section, const ActivatorReader& reader) {
  const toml::table& table = section.table;
  StickConfig stick;
  stick.deadzone = GetConfigFloat(table, "deadzone", stick.deadzone);
  // Kept apart from the clamped value so that the comparison below can tell whether clamping
  // changed it: 1.5 is stored as 1.0 and reported as 1.50.
  const float sensitivity = GetConfigFloat(table, "sensitivity", stick.sensitivity);
  stick.sensitivity = std::clamp(sensitivity, 0.0F, 1.0F);
  if (stick.sensitivity != sensitivity) {
    Log(kWarn, kTag, "%s.sensitivity=%.2f 超出 [0,1] 范围，已钳位", section.key, sensitivity);
  }
  stick.exponent = GetConfigFloat(table, "exponent", stick.exponent);
  stick.drive_axis = GetConfigString(table, "drive_axis", stick.drive_axis);
  stick.scroll_reverse = GetConfigBool(table, "scroll_reverse", stick.scroll_reverse);
  stick.invert_x = GetConfigBool(table, "invert_x", stick.invert_x);
  stick.invert_y = GetConfigBool(table, "invert_y", stick.invert_y);

  const std::string mode = StringUtils::ToLower(GetConfigString(table, "mode"));
  if (mode == "buttons" || mode == "wasd" || mode == "arrows") {
    ParseButtonsMode(section, mode, reader, stick);
  } else if (mode == "mouse" || mode == "scroll") {
    const bool scrolls = mode == "scroll";
    stick.mode = scrolls ? StickMode::Scroll : StickMode::Mouse;
    Log(kInfo, kTag, "%s 映射: %s (死区=%.2f, 灵敏度=%.1f, 指数=%.1f%s%s)", section.key,
        scrolls ? "Scroll" : "Mouse", stick.deadzone, stick.sensitivity, stick.exponent,
        scrolls && stick.drive_axis == "x" ? ", drive_axis=x" : "",
        scrolls && stick.scroll_reverse ? ", 反转" : "");
  }
  // A missing or unknown mode reaches this point with the mode still None and no message.
  return stick;
}

StickConfig ParseStickOverride(const StickSection& section, const ActivatorReader& reader) {
  StickConfig stick;
  const std::string mode = GetConfigString(section.table, "mode", "Buttons");
  if (!StringUtils::EqualsIgnoreCase(mode, "buttons")) {
    Log(kError, kTag, "子层摇杆覆盖仅支持 Buttons 模式，当前值: %s", mode.c_str());
    // This is a stick in mode None, not an absent one, so ParseStick still returns a value for the
    // layer.
    return stick;
  }
  stick.deadzone = GetConfigFloat(section.table, "deadzone", stick.deadzone);
  // The deadzone doubles as the threshold of the four directions: a deadzone of 0.2 makes each
  // count as pressed beyond 0.2.
  EnterButtonsMode(section, stick.deadzone, stick);
  ParseDirections(section, reader, stick);
  return stick;
}

}  // namespace

std::optional<StickConfig> ParseStick(const toml::table& table, Owner owner, Side side,
                                      const ActivatorReader& reader) {
  const char* key = side == Side::kLeft ? "left_stick" : "right_stick";
  const toml::table* stick = FindTable(table, key);
  if (!stick) return std::nullopt;
  const StickSection section{*stick, key, side == Side::kLeft ? "LeftStick" : "RightStick", owner};
  return owner == Owner::kActionSet ? ParseSetStick(section, reader)
                                    : ParseStickOverride(section, reader);
}

}  // namespace cvn::config
