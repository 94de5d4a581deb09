#include "mapping/random_mapping.h"

namespace cvn::test {
namespace {

constexpr int kEventsPerTimeline = 60;

// Within braces the arguments are worked out in order, so a seed means the same to every compiler.
std::string Join(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) text += part;
  return text;
}

}  // namespace

std::string RandomMapping::File() {
  std::string file = R"(
game_notify_scene = [{items = [{id = 0, name = 'X'}, {id = 1, name = 'Y'}]}]
move_position = [{items = [{id = 'p', center_x = 0.5, center_y = inf}]}]
cycle_groups = [
  {id = 'plain', items = ['A', 'macro:plain', 'LButton']},
  {id = 'nested', items = ['macro:recursive', 'macro:stepping', 'cycle_next:nested', 'B']}]
macros = [
  {id = 'recursive', action = 'A_down > cycle_next:nested > cycle_prev:nested'},
)";
  file += "  {id = 'plain', action = '" + Macro({"WheelUp", "mouse_move_click:move_position.p"});
  file += "'},\n  {id = 'stepping', action = '" + Macro({"cycle_next:plain", "cycle_prev:plain"});
  file += "'}]\ngeneral = {long_press_threshold = " + Pick({"0", "40", "150"}) + "}\n";
  // Keys can cross only between sets that map them alike.
  const std::string shared_inputs = Inputs("\n");
  for (std::size_t i = 0, count = 1 + Below(3); i < count; ++i) file += ActionSet(i, shared_inputs);
  return file;
}

std::string RandomMapping::Timeline() {
  std::string timeline = "poll(" + Pick({"1", "4", "4", "16"}) + ")";
  for (int i = 0; i < kEventsPerTimeline; ++i) {
    timeline += ' ' + Event();
    if (!OneIn(3)) timeline += ' ' + Pick({"1", "1", "4", "8", "12", "30", "70"});
  }
  return timeline;
}

std::string RandomMapping::Pick(std::initializer_list<const char*> choices) {
  return choices.begin()[Below(choices.size())];
}

std::string RandomMapping::List(std::size_t least, std::size_t most, Maker make) {
  std::string list;
  for (std::size_t left = least + Below(most - least + 1); left > 0; --left) {
    list += (list.empty() ? "" : ", ") + (this->*make)();
  }
  return '[' + list + ']';
}

std::string RandomMapping::Button() { return Pick({"South", "East", "LB", "LT", "Back"}); }

std::string RandomMapping::Scene() { return Pick({"'X'", "'Y'"}); }

// Other spellings slip past the reader's checks for conflicts.
std::string RandomMapping::InputName() {
  if (OneIn(8)) return Pick({"'lb'", "' Back'", "'LeftTrigger'", "'LeftStick_Up'"});
  return '\'' + Button() + '\'';
}

// Mostly a key that nothing else uses, since a shared one comes up with the first release.
std::string RandomMapping::Key() {
  if (OneIn(8)) return Pick({"LButton", "RButton", "MButton", "A", "B"});
  return {static_cast<char>('C' + Below(24))};
}

std::string RandomMapping::ActionText() {
  if (!OneIn(3)) return Key();
  return Pick({"macro:plain", "macro:plain", "macro:stepping", "macro:recursive",
               "cycle_next:plain", "cycle_prev:nested", "mouse_move_click:move_position.p",
               "WheelDown", "None"});
}

std::string RandomMapping::Macro(std::initializer_list<const char*> further_steps) {
  std::string macro = Key() + "_down";
  for (std::size_t left = 1 + Below(5); left > 0; --left) {
    macro += " > ";
    if (OneIn(2)) {
      macro += Join({Key(), Pick({"_down", "_down", "_up", ""})});
    } else {
      macro += OneIn(2) ? Pick(further_steps) : Pick({"delay(1)", "delay(80)", "delay(-500)"});
    }
  }
  return macro;
}

std::string RandomMapping::Activator() {
  const std::string type = Pick({"RegularPress", "RegularPress", "RegularPress", "LongPress",
                                 "StartPress", "ReleasePress", "ChordedPress", "ChordedPress"});
  std::string text = "{type = '" + type + "', action = '" + ActionText() + '\'';
  if (OneIn(5)) text += ", toggle = true";
  if (type == "ChordedPress") text += ", modifiers = " + List(1, 2, &RandomMapping::InputName);
  if (OneIn(5)) text += ", turbo = true, turbo_interval = " + Pick({"-1", "0", "30", "100"});
  if (OneIn(5)) text += ", scene_filter = " + Scene();
  if (OneIn(2)) text += ", cross_action_set = true";
  return text + '}';
}

std::string RandomMapping::ButtonMapping() {
  return Join({"\n  {source = '", Button(),
               "', activators = ", List(1, 3, &RandomMapping::Activator), "}"});
}

std::string RandomMapping::StickMapping() {
  return Join({"{mode = 'buttons', up = {activators = ", List(1, 2, &RandomMapping::Activator),
               "}, right = {activators = ", List(0, 1, &RandomMapping::Activator), "}}"});
}

std::string RandomMapping::MenuItem() { return "{action = '" + ActionText() + "'}"; }

std::string RandomMapping::Menu() {
  return Join({"\n  {trigger = ", InputName(), ", stick = ", Pick({"'left'", "'right'"}),
               ", hold_time = ", Pick({"0", "40"}),
               ", items = ", List(2, 4, &RandomMapping::MenuItem), "}"});
}

std::string RandomMapping::SubLayer() {
  return Join({"\n  {name = 'layer', priority = ", Pick({"0", "1", "2", "-2147483648"}),
               OneIn(2) ? ", trigger_key = " + InputName() : ", trigger_scene = [" + Scene() + "]",
               ", ", Inputs(", "), "}"});
}

std::string RandomMapping::Inputs(const char* separator) {
  std::string text = "buttons = " + List(1, 6, &RandomMapping::ButtonMapping);
  if (OneIn(3)) text += Join({separator, "left_stick = ", StickMapping()});
  if (OneIn(4)) {
    text += Join(
        {separator, "left_trigger = {activators = ", List(1, 2, &RandomMapping::Activator), "}"});
  }
  return text;
}

std::string RandomMapping::ActionSet(std::size_t index, const std::string& shared_inputs) {
  const std::string trigger = index == 0 && !OneIn(6)
                                  ? "default"
                                  : Pick({"cursor_visible", "key_press", "scene_recognition"});
  return Join({"[[action_sets]]\ntrigger = '", trigger, "'\nactive_priority = ", Pick({"1", "2"}),
               "\nparam = '", Pick({"Back", "Back", "LB", "LT"}),
               "'\nhold_time = ", Pick({"0", "60"}), "\ntrigger_scene = [", Scene(), "]\n",
               OneIn(3) ? Inputs("\n") : shared_inputs,
               "\nradial_menus = ", List(0, 2, &RandomMapping::Menu),
               "\nsub_layers = ", List(0, 3, &RandomMapping::SubLayer), "\n"});
}

std::string RandomMapping::Event() {
  if (!OneIn(3)) return Join({Pick({"+", "-"}), Button()});
  if (OneIn(40)) return Pick({"cancel", "cancel", "rebuild"});
  return Pick({"left(0,1)", "left(0.7,0.7)", "left(0,0)", "right(1,0)", "right(0,-1)", "right(0,0)",
               "lt(1)", "lt(0)", "scene(X)", "scene(Y)", "scene()", "cursor(1)", "cursor(0)"});
}

}  // namespace cvn::test
