/*
 * Covers what stands inside an action set: activators, buttons, triggers, sticks, sub-layers and
 * gyro. Each text is wrapped in a set, or in a sub-layer of that set, then loaded; the bindings
 * are compared field by field or through the short text that Describe makes of them. Several tests
 * load the same text both ways, because a sub-layer words its messages differently and treats some
 * values by other rules.
 */
#include "common/gamepad_state.h"
#include "config/load.h"

namespace cvn::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::StartsWith;

// The body follows the name directly, so it must bring the trigger key or scene itself; without
// one the layer is skipped.
Loaded LoadSubLayer(const std::string& body, std::int32_t threshold = kWarn) {
  return LoadSet("[[action_sets.sub_layers]]\nname = 'L'\n" + body, threshold);
}

// Gives up, down, left and right in that order, with nothing between the slashes for an unmapped
// direction: "/Q//" means that only down is mapped.
std::string DescribeDirections(const StickConfig& stick) {
  return Describe(stick.up.activators) + "/" + Describe(stick.down.activators) + "/" +
         Describe(stick.left.activators) + "/" + Describe(stick.right.activators);
}

TEST(Activators, EachKeyCountsOnlyWhereItApplies) {
  // The same four keys go to three kinds of activator, to show which of them each kind takes up.
  // The 3 and the empty string among the modifiers are to be dropped.
  const std::string keys =
      R"(threshold = 9, modifiers = ["LB", 3, ""], click_delay = 80, turbo_interval = 50)";
  const Loaded loaded = LoadSet(
      "left_trigger.activators = [1, { type = ' LongPress' },"
      "{ action = 'A', scene_filter = '', toggle = 'yes', " +
      keys +
      " },"
      "{ type = 'LONGPRESS', scene_filter = 'x', toggle = 1, turbo = true, " +
      keys +
      " },"
      "{ type = 'ChordedPress', action = 'mouse_move_click:move_position.p', scene_filter = ['x', '', 1, 'y'], cross_action_set = true, " +
      keys +
      " },"
      "{ type = 'StartPress' }, { type = 'ReleasePress' }]");
  // Case is ignored in a type but a leading blank isn't, and the bare 1 is passed over without a
  // line.
  EXPECT_THAT(loaded.lines, ElementsAre(R"(W 未识别的 Activator 类型 " LongPress"，跳过)"));
  const auto& activators = loaded.bindings().left_trigger.activators;
  // An assertion, because the lines below index the list.
  ASSERT_EQ(Describe(activators), "A long:- chord(LB):click:p start:- release:-");
  const auto delay = [](int ms) { return testing::Field(&Action::click_delay, ms); };
  using testing::_;
  // None of the shared keys takes effect on a plain press: the delay stays 30, the threshold 0 and
  // the interval 100. The string 'yes' is no boolean, and an empty scene_filter filters nothing.
  EXPECT_THAT(activators[0],
              FieldsAre(_, delay(30), 0, Lines{}, Lines{}, false, false, 100, false));
  // A long press takes the threshold, and turbo = true brings the interval of 50 into effect. A
  // single scene may be written as a string.
  EXPECT_THAT(activators[1],
              FieldsAre(_, delay(30), 9, Lines{}, Lines{"x"}, true, true, 50, false));
  // Only the chord takes the modifiers, and the mouse click in its action takes the delay of 80.
  // The interval remains 100 because turbo is off.
  EXPECT_THAT(activators[2],
              FieldsAre(_, delay(80), 0, Lines{"LB"}, Lines{"x", "y"}, false, false, 100, true));
}

TEST(Buttons, EntriesForOneButtonMergeAndFaultyOnesAreSkipped) {
  // The last entry names South again with a blank and a small letter, and its activator must join
  // the first entry instead of forming a second. An empty activators list still makes an entry,
  // while a missing one is an error.
  const std::string text = R"(buttons = [
    { source = "South", activators = [{ action = "A" }] }, 1, {}, { source = "X" },
    { source = "East", action = "B" }, { source = "LB", activators = [] },
    { source = " south", activators = [{ action = "C" }] }])";
  const std::string unknown = R"(W 未识别的手柄按键名称 "X")";

  const Loaded set = LoadSet(text);
  ASSERT_EQ(Describe(set.bindings().buttons), "South=A C; LB=");
  EXPECT_EQ(set.bindings().buttons[0].button, GamepadButton::South);
  EXPECT_THAT(set.lines,
              ElementsAre("W [[buttons]] 条目缺少 source 字段，跳过", unknown,
                          StartsWith(R"(E 按键 "East" 缺少 [[buttons.activators]] 数组)")));

  // The same entries with the same outcome, though the messages name the sub-layer's tables.
  const Loaded layer = LoadSubLayer("trigger_key = 'RB'\n" + text);
  EXPECT_EQ(Describe(layer.bindings().sub_layers.at(0).buttons), "South=A C; LB=");
  EXPECT_THAT(
      layer.lines,
      ElementsAre("W [[sub_layer.buttons]] 条目缺少 source 字段，跳过", unknown,
                  StartsWith(R"(E 子层按键 "East" 缺少 [[sub_layers.buttons.activators]] 数组)")));
}

TEST(Buttons, EachEntryIsDumpedForDebugging) {
  const Loaded loaded = LoadSet(
      R"(buttons = [1, { action = "A" }, { source = "LB", activators = [1, { action = "B" }] }])",
      kDebug);
  // The total of 3 includes the bare 1, but the entry index counts only tables, so the entry with
  // action A is number 0. Inside activators the index is the position, so B is number 1.
  EXPECT_THAT(
      loaded.lines,
      IsSupersetOf(
          {"D buttons 数组共 3 个条目", "D 条目[0] source=NULL, has_activators=false, action=A",
           "D 条目[1] source=LB, has_activators=true, activators_count=2\n  [1] type=NULL, action=B"}));
}

TEST(Triggers, NeedAnActivatorToBeEnabled) {
  // The left trigger has an activators list, even if empty, so its target is passed over; the
  // right one has none and gets an error.
  const std::string text = R"(
    left_trigger = { threshold = 2.5, target = "A", activators = [] }
    right_trigger = { target = "A" })";
  const Loaded set = LoadSet(text);
  // A threshold above 1 is stored as written.
  EXPECT_THAT(set.bindings().left_trigger, FieldsAre("LeftTrigger", IsEmpty(), 2.5F));
  // 0.3 is the default when no threshold is given.
  EXPECT_THAT(set.bindings().right_trigger, FieldsAre("RightTrigger", IsEmpty(), 0.3F));
  EXPECT_THAT(
      set.lines,
      ElementsAre(
          "E right_trigger 不支持 target 字段，请使用 [[right_trigger.activators]] 完整模式"));
  EXPECT_THAT(LoadSubLayer("trigger_key = 'RB'" + text).lines,
              ElementsAre("E 子层扣机不支持 target 字段，请使用 activators 完整模式"));
}

TEST(Sticks, Modes) {
  // Inverting an axis swaps its two keys, so invert_y turns W/S into S/W. Giving any direction of
  // its own switches the automatic keys off, as with down = Q. A sensitivity of 7 is limited to 1
  // and -0.2 is reported as out of range, while nan falls back to 0.5. The mode ' wasd' isn't
  // trimmed and leaves the stick without a mode.
  const struct {
    const char* table;
    StickMode mode;
    const char* directions;
    const char* line;
  } cases[] = {
      {"mode = 'WASD', invert_y = true", StickMode::Buttons, "S/W/A/D",
       "I right_stick 映射: WASD（自动展开为 S/W/A/D）(死区=0.15, invert_y)"},
      {"mode = 'arrows', invert_x = 1, deadzone = 0.2", StickMode::Buttons, "Up/Down/Right/Left",
       "I right_stick 映射: Arrows（自动展开为 Up/Down/Right/Left）(死区=0.20, invert_x)"},
      {"mode = 'wasd', down.activators = [{ action = 'Q' }], up = {}", StickMode::Buttons, "/Q//",
       "I right_stick 映射: Buttons（完整模式，1 个方向）(死区=0.15)"},
      {"mode = 'buttons', left.action = 'Q'", StickMode::Buttons, "///",
       "E right_stick.left 不支持 action 简写模式，请使用 [[right_stick.left.activators]] 完整模式"},
      {"mode = 'buttons'", StickMode::Buttons, "///",
       "W right_stick mode=Buttons 但未定义方向子表（up/down/left/right），摇杆方向将无映射"},
      {"mode = 'scroll', drive_axis = 'x', scroll_reverse = true, sensitivity = 7",
       StickMode::Scroll, "///",
       "I right_stick 映射: Scroll (死区=0.15, 灵敏度=1.0, 指数=2.0, drive_axis=x, 反转)"},
      {"mode = 'mouse', drive_axis = 'x', exponent = 1, sensitivity = nan", StickMode::Mouse, "///",
       "I right_stick 映射: Mouse (死区=0.15, 灵敏度=0.5, 指数=1.0)"},
      {"mode = ' wasd', sensitivity = -0.2", StickMode::None, "///",
       "W right_stick.sensitivity=-0.20 超出 [0,1] 范围，已钳位"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const Loaded loaded = LoadSet(std::string("right_stick = { ") + c.table + " }", kInfo);
    EXPECT_EQ(loaded.bindings().right_stick.mode, c.mode);
    EXPECT_EQ(DescribeDirections(loaded.bindings().right_stick), c.directions);
    // Other lines may appear too, so each row looks only for its own.
    EXPECT_THAT(loaded.lines, Contains(c.line));
  }
}

TEST(Sticks, InASubLayerTheDeadZoneIsEveryDirectionsThreshold) {
  const std::string text =
      R"(left_stick = { mode = "Buttons", deadzone = 0.25, up = { threshold = 0.8, activators = [{}] } })";
  // Copied, because the Loaded that owns the stick is gone at the end of this statement.
  const StickConfig own = LoadSet(text).bindings().left_stick;
  // In the set itself a direction keeps its own threshold, or 0.5 when it names none; the dead
  // zone plays no part.
  EXPECT_THAT(own.up, FieldsAre("LeftStick_Up", testing::SizeIs(1), 0.8F));
  EXPECT_THAT(own.right, FieldsAre("LeftStick_Right", IsEmpty(), 0.5F));

  const Loaded loaded = LoadSubLayer("trigger_key = 'RB'\n" + text);
  const StickConfig& overriding = loaded.bindings().sub_layers.at(0).left_stick.value();
  // In the sub-layer 0.25 replaces both the explicit 0.8 and the default 0.5.
  EXPECT_THAT(overriding.up, FieldsAre("LeftStick_Up", testing::SizeIs(1), 0.25F));
  EXPECT_THAT(overriding.right, FieldsAre("LeftStick_Right", IsEmpty(), 0.25F));
}

TEST(SubLayers, AnOverrideIsPresentWhateverItsTableHolds) {
  const Loaded loaded = Load(R"(
    game_notify_scene = [{ items = [{ id = 0, name = "a" }, { id = 1, name = "b" }] }]
    [[action_sets]]
    [[action_sets.sub_layers]]
    name = "L"
    trigger_scene = ["a", "", "b"]
    priority = -2
    right_trigger = {}
    left_stick.mode = "Mouse"
    right_stick.down.action = "S")",
                             kInfo);
  const SubLayerConfig& layer = loaded.bindings().sub_layers.at(0);
  // Only a table that isn't written leaves the override empty. An empty right_trigger gives one
  // that is present but disabled, and a refused stick mode gives one with mode None.
  EXPECT_FALSE(layer.left_trigger);
  EXPECT_FALSE(layer.right_trigger.value().enabled());
  EXPECT_EQ(layer.left_stick.value().mode, StickMode::None);
  // No mode is written here, yet the override ends up as Buttons even though its only direction is
  // faulty.
  EXPECT_EQ(layer.right_stick.value().mode, StickMode::Buttons);
  // The summary counts one stick although two overrides are present, and joins the scenes without
  // the empty one.
  EXPECT_THAT(
      loaded.lines,
      IsSupersetOf(
          {R"(I 子层 "L" 右扳机覆盖已解析)", "E 子层摇杆覆盖仅支持 Buttons 模式，当前值: Mouse",
           "E 子层摇杆 RightStick.Down 不支持 action 简写模式，请使用 activators 完整模式",
           R"(I 子层 "L": trigger_type=scene_trigger, trigger=a|b, priority=-2, buttons=0, triggers=1, sticks=1)"}));
}

TEST(SubLayers, NeedExactlyOneSoundTrigger) {
  // A layer is triggered by a key or by scenes, not both, and trigger_type must agree with the one
  // given. Its value is case-sensitive, and scenes must form an array of strings even when there
  // is just one.
  constexpr std::pair<const char*, const char*> kCases[] = {
      {"", "无法推断触发类型"},
      {"trigger_scene = 'a'", "必须以数组形式书写"},
      {"trigger_scene = ['a', 1]", "数组元素必须为字符串"},
      {"trigger_key = 'LB'\ntrigger_type = 'Key_Trigger'", R"(当前值: "Key_Trigger")"},
      {"trigger_key = 'LB'\ntrigger_scene = ['a']", "二者互斥"},
      {"trigger_scene = ['a']\ntrigger_type = 'key_trigger'", "但未指定 trigger_key"},
      {"trigger_key = 'LB'\ntrigger_type = 'scene_trigger'", "但未指定 trigger_scene"},
      {"trigger_key = 'Space'", R"(trigger_key="Space" 不是有效的手柄按键名)"},
  };
  for (const auto& [body, reason] : kCases) {
    const Loaded loaded = LoadSubLayer(body);
    EXPECT_THAT(loaded.bindings().sub_layers, IsEmpty()) << body;
    // A bad trigger costs only this layer: the message names it, gives the reason and ends by
    // saying that it is skipped.
    EXPECT_THAT(loaded.lines, Contains(AllOf(StartsWith(R"(W [[sub_layers]] "L" )"),
                                             HasSubstr(reason), EndsWith("，跳过该子层"))))
        << body;
  }
  EXPECT_THAT(LoadSet("sub_layers = [{ trigger_key = 'LB' }]").lines,
              ElementsAre("E [[sub_layers]] 条目缺少 name 字段"));
  EXPECT_THAT(LoadSet("sub_layer = []").lines, ElementsAre(StartsWith("E 不支持 [[sub_layer]]")));

  // A layer with a trigger but nothing to override is kept, with a warning.
  const Loaded empty = LoadSubLayer("trigger_key = 'LB'");
  EXPECT_EQ(empty.bindings().sub_layers.size(), 1U);
  EXPECT_THAT(empty.lines, ElementsAre(R"(W [[sub_layers]] "L" 未定义任何覆盖映射)"));
}

TEST(Gyro, IsStored) {
  // 8 is stored without a limit, and "ADS" is there although the text doesn't give it.
  EXPECT_THAT(LoadSet("gyro = { enabled = true, sensitivity = 8 }").bindings().gyro,
              FieldsAre(true, 8, "ADS"));
}

}  // namespace
}  // namespace cvn::test
