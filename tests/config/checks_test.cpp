/*
 * Loads small configurations and checks what the validation after parsing leaves in the bindings
 * and what it logs. The groups cover conflicts between users of one key, keys that toggle an
 * action set, and references to scenes. The builders produce TOML fragments that the tests append
 * to one another. Order matters there, since a key belongs to the last table header before it.
 */
#include "config/load.h"

namespace cvn::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Opens a table of its own, so plain keys meant for the action set must come before it.
std::string Menu(const std::string& trigger) {
  return "[[action_sets.radial_menus]]\nname = 'M'\ntrigger = '" + trigger +
         "'\nitems = [{ action = 'A' }, { action = 'B' }]\n";
}

std::string Layer(const std::string& name, const std::string& key) {
  return "[[action_sets.sub_layers]]\nleft_trigger = {}\nname = '" + name + "'\ntrigger_key = '" +
         key + "'\n";
}

auto Enabled(bool enabled) { return Field(&RadialMenuConfig::enabled, enabled); }

// Names are compared exactly when entries are added: `lb` does not stand for `LB`, nor `Start` for
// `start`, so both spellings appear. `Back` already has its entry from being a modifier, so the
// menu on it is a conflict and is disabled. `Space` and `Tab` are no pad buttons: they get a
// warning and no entry, yet the menu on `Tab` stays enabled.
TEST(CrossChecks, ModifiersAndMenuTriggersGetAnEntryUnlessOneHasTheirExactName) {
  const Loaded loaded = LoadSet(R"(
    buttons = [{ source = "lb", activators = [{ type = "ChordedPress", modifiers = ["LB", "lb"] }] }]
    right_trigger.activators = [{ type = "ChordedPress", modifiers = ["Start", "Space"] }]
    right_stick = { mode = "buttons", left.activators = [{ type = "ChordedPress", modifiers = ["Back"] }] }
  )" + Menu("R3") + Menu("Tab") +
                                Menu("Back") + Menu("start"));
  // The entries added for modifiers come in alphabetical order, ahead of those added for menus.
  EXPECT_EQ(Describe(loaded.bindings().buttons),
            "lb=chord(LB,lb):-; Back=-; LB=-; Start=-; R3=-; start=-");
  EXPECT_THAT(loaded.bindings().radial_menus,
              ElementsAre(Enabled(true), Enabled(true), Enabled(false), Enabled(true)));
  EXPECT_THAT(loaded.lines,
              ElementsAre(StartsWith(R"(E 配置冲突: "Back" 同时被配置为径向菜单触发键)"),
                          R"(W 未识别的手柄按键名称 "Space")",
                          StartsWith(R"(W ChordedPress 修饰键 "Space" 不是有效的按键名)"),
                          R"(W 未识别的手柄按键名称 "Tab")",
                          StartsWith(R"(W 径向菜单 "M" 的触发键 "Tab" 不是有效的按键名)")));
}

// Here the comparison ignores case: `rb` meets the LongPress on `RB`, and `l3` repeats `L3`. Only
// the later of two equal layers is reported, so `d` has no line. All five layers survive.
TEST(CrossChecks, SubLayerConflictsAreOnlyReported) {
  const Loaded loaded = LoadSet(R"(
    [[action_sets.buttons]]
    source = "RB"
    activators = [{ type = "LongPress" }, { type = "ChordedPress", modifiers = ["LB"] }]
  )" + Menu("LB") + Menu("LT") + Layer("a", "rb") +
                                Layer("b", "lb") + Layer("c", "lt") + Layer("d", "L3") +
                                Layer("e", "l3"));
  EXPECT_EQ(loaded.bindings().sub_layers.size(), 5U);
  EXPECT_THAT(
      loaded.lines,
      ElementsAre(
          StartsWith(R"(E 配置冲突: "LB" )"),
          StartsWith(R"(E 配置冲突: 子层 "a" 的 trigger_key="rb" 同时配置了 LongPress)"),
          StartsWith(R"(E 配置冲突: 子层 "b" 的 trigger_key="lb" 同时被用作 ChordedPress)"),
          StartsWith(R"(E 配置冲突: 子层 "c" 的 trigger_key="lt" 同时被用作径向菜单触发键)"),
          StartsWith(R"(E 配置冲突: 子层 "e" 的 trigger_key="l3" 与其他子层重复)")));
}

// Any spelling of `LB` is the toggle key here. The button `Lb` loses both its LongPress activators
// and keeps `A`, the chord on `RB` loses one modifier of two, the menu is disabled and the layer
// removed. The LongPress on `RB` stays, because `RB` toggles nothing.
TEST(ToggleKeyChecks, EveryOtherHoldOfAToggleKeyIsRemoved) {
  const Loaded loaded = LoadSet(R"(buttons = [
      { source = "Lb", activators = [{ type = "LongPress" }, { action = "A" }, { type = "LongPress" }] },
      { source = "RB", activators = [{ type = "LongPress" }, { type = "ChordedPress", modifiers = ["Lb", "RB"] }] }]
    )" + Menu("lb") + Menu("LT") +
                                Layer("gone", "lB") + Layer("kept", "L3") + R"(
    [[action_sets]]
    trigger = "key_press"
    param = "LB"
    [[action_sets]]
    trigger = "key_press"
    param = "lb"
    [[action_sets]]
    trigger = "key_press"
    param = "Foo")");
  // The disabled menu's trigger still has its own entry, `lb`, beside `Lb`.
  EXPECT_EQ(Describe(loaded.bindings().buttons), "Lb=A; RB=long:- chord(RB):-; lb=-; LT=-");
  EXPECT_THAT(loaded.bindings().radial_menus, ElementsAre(Enabled(false), Enabled(true)));
  EXPECT_THAT(loaded.bindings().sub_layers, ElementsAre(Field(&SubLayerConfig::name, "kept")));

  Lines lines = loaded.lines;
  // Keeps the toggle warnings only, as other checks may write lines for the same text.
  std::erase_if(lines, [](const std::string& line) { return !line.starts_with("W Toggle"); });
  const auto in_set = [](const char* text) {
    return AllOf(StartsWith(R"(W Toggle 键 "LB" 在操作集 "S" 中)"), HasSubstr(text));
  };
  EXPECT_THAT(lines, ElementsAre(StartsWith(R"(W Toggle 键名 "Foo" 无法识别)"),
                                 StartsWith(R"(W Toggle 键 "LB" 被多个)"),
                                 in_set("已移除 2 个 LongPress"), in_set("ChordedPress 修饰键"),
                                 in_set("径向菜单触发键"), in_set(R"(子层 "gone")")));
}

// Refers to scene `z` from sets, layers and activators, so that one text shows what each loses
// when only `x` is declared. The filter `X` shows that scene names are compared with their case.
constexpr char kSceneUsers[] = R"(
  [[action_sets]]
  name = "S"
  trigger = "scene_recognition"
  trigger_scene = ["z", "x"]
  buttons = [{ source = "LB", activators = [{ scene_filter = ["x", "X"] }] }]
  left_trigger.activators = [{ scene_filter = "z" }]
  [[action_sets.sub_layers]]
  name = "gone"
  trigger_scene = ["z"]
  buttons = [{ source = "RB", activators = [{ scene_filter = "z" }] }]
  [[action_sets.sub_layers]]
  name = "kept"
  trigger_scene = ["x"]
  left_trigger = {}
  [[action_sets]]
  name = "T"
  trigger = "scene_recognition"
  trigger_scene = ["z"])";

constexpr char kSceneX[] = "game_notify_scene = [{ items = [{ id = 0, name = 'x' }] }]\n";

TEST(SceneChecks, UndeclaredScenesAreRemovedAndWhatOnlyTheyActivate) {
  // The scene list has to come first: after a table header it would belong to that table.
  const Loaded loaded = Load(std::string(kSceneX) + kSceneUsers);
  // `T` named only `z`, so its list became empty and the whole set went. `S` still has `x` and
  // stays.
  EXPECT_THAT(loaded.config.action_sets,
              ElementsAre(Field(&ActionSetConfig::trigger_scene, Lines{"x"})));
  EXPECT_EQ(loaded.bindings().buttons.at(0).activators.at(0).scene_filter, Lines{"x"});
  // The filter on a trigger's activator keeps its undeclared scene, and no line mentions it.
  EXPECT_EQ(loaded.bindings().left_trigger.activators.at(0).scene_filter, Lines{"z"});
  EXPECT_THAT(loaded.bindings().sub_layers, ElementsAre(Field(&SubLayerConfig::name, "kept")));
  // The lines for `T` precede those for `S`, although `S` is declared first. Within `S`, the
  // filters of layer `gone` are checked before the layer itself is dropped.
  EXPECT_THAT(
      loaded.lines,
      ElementsAre(StartsWith(R"(W 操作集 "T" 引用的场景 "z" 未在)"),
                  StartsWith(R"(W 操作集 "T" 的 trigger_scene 列表移除无效项后为空)"),
                  StartsWith(R"(W 操作集 "S" 引用的场景 "z" 未在)"),
                  StartsWith(R"(W 操作集 "S" 按键 "LB" 的 scene_filter "X" 未在)"),
                  StartsWith(R"(W 操作集 "S" 子层 "gone" 按键 "RB" 的 scene_filter "z" 未在)"),
                  StartsWith(R"(W 操作集 "S" 子层 "gone" 引用的场景 "z" 未在)"),
                  StartsWith(R"(W 操作集 "S" 子层 "gone" 的 trigger_scene 列表移除无效项后为空)")));

  // The only set loses its only scene and is removed, and a configuration left without sets does
  // not load.
  EXPECT_FALSE(Load(std::string(kSceneX) +
                    "action_sets = [{ trigger = 'scene_recognition', trigger_scene = ['z'] }]")
                   .ok);
}

// With no scene declared at all, the sets keep their lists untouched, but the button's filter is
// emptied and both layers go, even the one on `x`.
TEST(SceneChecks, WithoutAnySceneOnlyTheSetsKeepTheirs) {
  const Loaded loaded = Load(kSceneUsers);
  ASSERT_EQ(loaded.config.action_sets.size(), 2U);
  EXPECT_THAT(loaded.config.action_sets[0].trigger_scene, ElementsAre("z", "x"));
  EXPECT_THAT(loaded.bindings().buttons.at(0).activators.at(0).scene_filter, IsEmpty());
  EXPECT_THAT(loaded.bindings().sub_layers, IsEmpty());
}

}  // namespace
}  // namespace cvn::test
