/*
 * Turns a configuration text into a parsed result with its log, and bindings into short strings,
 * so that a test can state its expectation in one line. Load does the parsing, with LoadSet
 * wrapping a body in a named set first. The Describe overloads build on one another, from buttons
 * through activators to actions and macro steps.
 */
#include "config/load.h"

#include "config/config_reader.h"
#include "config/key_utils.h"
#include "support/log_capture.h"
#include "support/temp_file.h"

namespace cvn::test {
namespace {

// The separator is left out while the text is still empty, so leading items with an empty name
// leave no trace.
template <typename Items, typename Name>
std::string Join(const Items& items, const char* separator, Name name) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : separator) + name(item);
  return text;
}

std::string Wheel(std::int32_t delta, bool horizontal) {
  return (horizontal ? "hwheel" : "wheel") + std::to_string(delta);
}

// A plus stands for pressing and a minus for releasing, while a bare number is a delay in
// milliseconds.
std::string DescribeStep(const MacroStep& step) {
  switch (step.type) {
    case MacroStepType::KeyDown:
      return "+" + KeyUtils::KeyNameFromVk(step.vk);
    case MacroStepType::KeyUp:
      return "-" + KeyUtils::KeyNameFromVk(step.vk);
    case MacroStepType::MouseDown:
      return "+mouse" + std::to_string(step.mouse_flag);
    case MacroStepType::MouseUp:
      return "-mouse" + std::to_string(step.mouse_flag);
    case MacroStepType::Delay:
      return std::to_string(step.delay_ms);
    case MacroStepType::Wheel:
      return Wheel(step.wheel_delta, step.horizontal);
    case MacroStepType::MouseMove:
      return "move:" + step.move_position;
    case MacroStepType::MouseMoveClick:
      return "click:" + step.move_position;
    case MacroStepType::CycleNext:
      return "next:" + step.cycle_group;
    case MacroStepType::CyclePrev:
      return "prev:" + step.cycle_group;
  }
  // Reached only by a value outside the cases above.
  return "?";
}

std::string DescribeActivator(const ActivatorConfig& activator) {
  // Indexed by the value of the enumerator, so the order here must match ActivatorType. The chord
  // has no colon yet because its modifiers come first, as in "chord(LB):A".
  constexpr const char* kTypes[] = {"", "long:", "start:", "release:", "chord"};
  std::string type = kTypes[static_cast<int>(activator.type)];
  if (activator.type == ActivatorType::ChordedPress) {
    type += "(" + Join(activator.modifiers, ",", std::identity()) + "):";
  }
  return type + Describe(activator.action);
}

}  // namespace

Loaded Load(const std::string& text, std::int32_t threshold) {
  const TempFile file(text);
  // Must exist before the parse to catch its lines; the file above must likewise outlive the
  // parse.
  const LogCapture log(threshold);
  Loaded loaded;
  loaded.ok = ParseConfigFile(file.path(), loaded.config);
  loaded.lines = Shorten(log.lines());
  return loaded;
}

Loaded LoadSet(const std::string& body, std::int32_t threshold) {
  return Load("[[action_sets]]\nname = 'S'\n" + body, threshold);
}

Lines Shorten(const Lines& lines) {
  Lines shortened;
  for (const std::string& line : lines) {
    const bool tagged = line.starts_with('[');
    // "[WARN ][KeyUtils] text" becomes "W text": the first "] " is the one after the second tag,
    // and its blank is kept. Continuation lines without a tag pass unchanged.
    shortened.push_back(tagged ? line[1] + line.substr(line.find("] ") + 1) : line);
  }
  return shortened;
}

std::string Describe(const Action& action) {
  switch (action.type) {
    case ActionType::None:
      return "-";
    case ActionType::KeyHold:
      // Mouse buttons have no key name, so both of their flags are shown instead.
      if (!action.is_mouse) return KeyUtils::KeyNameFromVk(action.vk);
      return "mouse" + std::to_string(action.mouse_down_flag) + "/" +
             std::to_string(action.mouse_up_flag);
    case ActionType::Macro:
      return "macro[" + Join(action.steps, " ", DescribeStep) + "]";
    case ActionType::CycleNext:
      return "next:" + action.cycle_group;
    case ActionType::CyclePrev:
      return "prev:" + action.cycle_group;
    case ActionType::MouseWheel:
      return Wheel(action.wheel_delta, action.horizontal);
    case ActionType::MouseMove:
      return "move:" + action.move_position;
    case ActionType::MouseMoveClick:
      return "click:" + action.move_position;
    case ActionType::RadialMenu:
      return "menu:" + action.radial_menu;
  }
  return "?";
}

std::string Describe(const std::vector<ActivatorConfig>& activators) {
  return Join(activators, " ", DescribeActivator);
}

std::string Describe(const std::vector<ButtonConfig>& buttons) {
  // Gives for example "South=A C; LB=", where LB has no activators.
  return Join(buttons, "; ", [](const ButtonConfig& button) {
    return button.source + "=" + Describe(button.activators);
  });
}

}  // namespace cvn::test
