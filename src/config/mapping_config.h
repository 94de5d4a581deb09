#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/action.h"

// What a mapping file says, as plain values. Texts are UTF-8, as the file wrote them; times are in
// milliseconds. The initial values are the defaults of the file's keys.
namespace cvn {

inline constexpr std::int32_t kDefaultLongPressThresholdMs = 600;
inline constexpr float kDefaultTriggerThreshold = 0.3F;
inline constexpr float kDefaultDirectionThreshold = 0.5F;

// How an action set becomes active.
enum class TriggerCondition : std::uint32_t {
  Default,           // When no other set is a candidate.
  CursorVisible,     // A candidate while the mouse cursor shows.
  KeyPress,          // A candidate while its latch is on; holding its toggle key flips the latch.
  SceneRecognition,  // A candidate while one of its scenes is active.
  Manual,            // Never: what becomes of every default set but the first.
};

enum class StickMode : std::uint32_t { None, Buttons, Mouse, Scroll };

enum class ActivatorType : std::uint32_t {
  RegularPress,
  LongPress,
  StartPress,
  ReleasePress,
  ChordedPress,
};

enum class SubLayerTriggerType : std::uint32_t { KeyTrigger, SceneTrigger };

template <typename T>
using ById = std::map<std::string, T, std::less<>>;

// Macro texts stay unparsed until an action names them.
using MacroTable = ById<std::string>;

// One press pattern of an input, and what it does.
struct ActivatorConfig {
  ActivatorType type = ActivatorType::RegularPress;
  Action action;
  std::int32_t threshold = 0;             // LongPress only. Below 1, the set's applies.
  std::vector<std::string> modifiers;     // ChordedPress only: the buttons that must be held.
  std::vector<std::string> scene_filter;  // Empty means always.
  bool toggle = false;
  bool turbo = false;
  std::int32_t turbo_interval = 100;
  bool cross_action_set = false;  // A held key may stay down across a switch of action sets.
};

struct ButtonConfig {
  std::string source;  // The button's name as first written.
  std::vector<ActivatorConfig> activators;
  std::uint32_t button = 0;  // Its GamepadButton bit.
};

// An analogue input that counts as pressed beyond a threshold: a trigger, or a stick's direction.
struct AnalogMappingConfig {
  explicit AnalogMappingConfig(float threshold = kDefaultTriggerThreshold) : threshold(threshold) {}

  bool enabled() const { return !activators.empty(); }

  std::string name;  // Such as "LeftTrigger" or "LeftStick_Up".
  std::vector<ActivatorConfig> activators;
  float threshold;
};

struct StickConfig {
  StickMode mode = StickMode::None;
  float deadzone = 0.15F;
  // Mouse and Scroll.
  float sensitivity = 0.5F;  // 0 to 1.
  float exponent = 2;
  // Scroll. Exactly "x" has the x axis drive the horizontal wheel; anything else, y the vertical.
  std::string drive_axis = "y";
  bool scroll_reverse = false;
  // Buttons. The two inversions are already applied to the directions' keys.
  bool invert_x = false;
  bool invert_y = false;
  AnalogMappingConfig up{kDefaultDirectionThreshold};
  AnalogMappingConfig down{kDefaultDirectionThreshold};
  AnalogMappingConfig left{kDefaultDirectionThreshold};
  AnalogMappingConfig right{kDefaultDirectionThreshold};
};

// Mappings that override their set's while a button is held or a scene is active.
struct SubLayerConfig {
  std::string name;
  SubLayerTriggerType trigger_type = SubLayerTriggerType::KeyTrigger;
  std::string trigger_key;
  std::vector<std::string> trigger_scene;
  std::int32_t priority = 0;  // Among active layers the higher wins.
  std::vector<ButtonConfig> buttons;
  std::optional<AnalogMappingConfig> left_trigger;
  std::optional<AnalogMappingConfig> right_trigger;
  std::optional<StickConfig> left_stick;  // In Buttons mode, or None.
  std::optional<StickConfig> right_stick;
};

struct RadialMenuItemConfig {
  std::string label;
  std::string action;  // Parsed when the engine is built.
};

struct RadialMenuConfig {
  bool enabled = false;  // It has at least two items, and its trigger is not claimed otherwise.
  std::string id;        // Empty for a menu declared inside its action set.
  std::string name;
  std::string trigger = "LT";  // The button that opens it while held.
  std::string stick = "right";
  float deadzone = 0.4F;          // Below this the stick points at no item.
  float center_threshold = 0.2F;  // Below this the stick is back in the centre.
  std::int32_t hold_time = 300;
  float size = 1.0F / 3;  // Of the width of the target's client area: 0.1 to 0.75.
  std::string position = "center";
  float opacity = 0.3F;  // Despite its name, 0 is opaque and 1 invisible.
  std::vector<RadialMenuItemConfig> items;
};

struct CycleGroupConfig {
  std::string id;
  std::string name;
  std::vector<std::string> items;  // At least two action texts, parsed when the engine is built.
  bool wrap = true;
};

// Read from the file, but nothing acts on it.
struct GyroConfig {
  bool enabled = false;
  float sensitivity = 5;
  std::string activation = "ADS";
};

// The body of an action set, the global definitions that it may use included.
struct ActionSetBindings {
  std::int32_t long_press_threshold = kDefaultLongPressThresholdMs;
  MacroTable macros;
  ById<CycleGroupConfig> cycle_groups;
  // One entry for each button, and a further one where a modifier or a menu's trigger spells that
  // button's name differently.
  std::vector<ButtonConfig> buttons;
  StickConfig left_stick;
  StickConfig right_stick;
  AnalogMappingConfig left_trigger;
  AnalogMappingConfig right_trigger;
  GyroConfig gyro;
  std::vector<RadialMenuConfig> radial_menus;
  std::vector<SubLayerConfig> sub_layers;
};

// The modifiers of the set's own inputs; those inside sub-layers do not count.
std::set<std::string> CollectChordedModifiers(const ActionSetBindings& bindings);

struct ActionSetConfig {
  std::string name;
  ActionSetBindings bindings;
  TriggerCondition trigger = TriggerCondition::Default;
  std::string param;                       // KeyPress: the name of the toggle key.
  std::int32_t hold_time = 500;            // KeyPress: how long it must be held.
  std::vector<std::string> trigger_scene;  // SceneRecognition.
  std::int32_t active_priority = 0;        // Among candidates the higher wins.
};

// A scene that the host announces by its number.
struct GameNotifyScene {
  std::string name;
  std::int32_t id = -1;
};

// A point from 0 to 1 across the target's client area. The range is not enforced.
struct MovePosition {
  std::string id;
  std::string name;
  double center_x = 0;
  double center_y = 0;
};

// None of these is clamped.
struct GeneralConfig {
  std::int32_t poll_interval = 4;
  std::int32_t long_press_threshold = kDefaultLongPressThresholdMs;
  bool gamepad_overlay = false;
  std::string gamepad_overlay_pos = "bottom_right";
  std::int32_t gamepad_overlay_alpha = 200;
  std::string cvnres_path;  // Only reported.
};

struct MappingConfig {
  GeneralConfig general;
  std::vector<ActionSetConfig> action_sets;
  std::vector<GameNotifyScene> scenes;
  ById<MovePosition> move_positions;
};

}  // namespace cvn
