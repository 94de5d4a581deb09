/*
 * Feeds small TOML texts to the configuration parser and compares both the filled MappingConfig
 * and the captured log lines. Load and its variants parse a temporary file and return the result
 * with log lines cut down to a level letter and the message; two tests call ParseConfigFile under
 * their own LogCapture because they need a given path. The threshold sets the lowest level
 * captured, so at the warning level an empty list means no complaint at all. Where ElementsAre is
 * used, an extra, missing or reordered line fails the test.
 */
#include "config/config_reader.h"

#include "config/load.h"
#include "support/log_capture.h"

namespace cvn::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::StartsWith;

// The line that ends a load in which no set survived. The leading E is what Shorten leaves of the
// error tag.
constexpr char kNoSetLeft[] =
    "E 配置解析失败: 所有操作集均因配置错误被跳过，至少需要一个有效操作集";

// The file's other sections, and one empty set.
Loaded LoadGlobals(const std::string& text, std::int32_t threshold = kWarn) {
  // A file without a set fails to load, so one is supplied. It goes first because a root key can't
  // follow a table header that the text might open.
  return Load("action_sets = [{}]\n" + text, threshold);
}

TEST(ConfigReader, TheExampleLoadsWithoutAWarning) {
  const LogCapture log(kWarn);
  MappingConfig config;
  // An assertion rather than an expectation, since the checks below mean nothing if the load
  // failed.
  ASSERT_TRUE(ParseConfigFile(CVN_EXAMPLE_MAPPING, config));
  EXPECT_THAT(log.lines(), IsEmpty());
  // Shows that no set was dropped; the number has to follow the example file when sets are added
  // there.
  EXPECT_EQ(config.action_sets.size(), 3U);
}

TEST(ConfigReader, AFailedLoadSaysWhyAndLeavesTheResultAlone) {
  const LogCapture log;
  MappingConfig config;
  // A value set beforehand, so that a write during the failed load would show.
  config.general.poll_interval = 9;
  // The %s must come back unchanged in the log, which shows that the path is treated as data and
  // not as a format string.
  EXPECT_FALSE(ParseConfigFile("/无/%s.toml", config));
  EXPECT_EQ(config.general.poll_interval, 9);
  // These lines come straight from LogCapture and keep their full tags. Row and column are 0
  // because no text was ever read.
  EXPECT_THAT(log.lines(),
              ElementsAre("[INFO ][ConfigParser] 解析配置文件: /无/%s.toml",
                          "[ERROR][ConfigParser] TOML 解析失败", "  文件: /无/%s.toml",
                          "  位置: 行 0, 列 0", "  原因: File could not be opened for reading"));
}

TEST(ConfigReader, FailsWithoutValidTomlOrWithoutASet) {
  // The matcher type lets a row demand either one line or the exact list. In the first row the
  // question mark is the fifth character of the second line, hence row 2, column 5. A plain
  // [action_sets] table counts as a missing declaration, while [1] is an array whose only entry is
  // no table, so it fails later, once no set is left.
  const std::pair<const char*, testing::Matcher<Lines>> cases[] = {
      {"a = 1\nb = ?", Contains("  位置: 行 2, 列 5")},
      {"", Contains("E 配置文件缺少 [[action_sets]] 声明")},
      {"[general]\n[action_sets]",
       ElementsAre(StartsWith("I 解析配置文件"), "E 配置文件缺少 [[action_sets]] 声明")},
      {"action_sets = [1]",
       ElementsAre(StartsWith("I 解析配置文件"),
                   R"(I 未配置 trigger="default" 的操作集，无候选激活时将无活跃操作集)",
                   kNoSetLeft)},
  };
  for (const auto& [text, lines] : cases) {
    // At the debug level the exact lists also rule out any line of a lower level than the error.
    const Loaded loaded = Load(text, kDebug);
    EXPECT_FALSE(loaded.ok) << text;
    EXPECT_THAT(loaded.lines, lines) << text;
  }
}

TEST(ConfigReader, ReadsTheSectionsInAFixedOrder) {
  // The keys are written in roughly the reverse of the order in which they are reported, so a
  // reader that followed the file would fail. Out-of-range numbers such as -8 and 999 show that
  // the log repeats them as written.
  const Loaded loaded = Load(R"(
    radial_menus = []
    cycle_groups = []
    macros = []
    move_position = []
    game_notify_scene = []
    template_match_scene = []
    [general]
    poll_interval = -8
    long_press_threshold = 250
    gamepad_overlay = 1
    gamepad_overlay_pos = "top_left"
    gamepad_overlay_alpha = 999
    cvnres_path = "res"
    [[action_sets]]
    sub_layers = []
    radial_menus = [1]
    left_trigger.activators = [{}]
    left_stick.mode = "mouse"
    buttons = [{ source = "LB", activators = [] }]
    cycle_groups = [{ id = "g", items = ["A", "B"] }])",
                             kInfo);
  // The value from [general] is found in the bindings of the set, so it must be read before the
  // sets are.
  EXPECT_EQ(loaded.bindings().long_press_threshold, 250);
  // Globals come before sets, and inside a set the cycle groups come first and the sub-layers
  // last. The LB entry counts as one mapping although it has no activators, and radial_menus = [1]
  // gives 0 menus because its entry is no table. The two CV lines hold for a build with that
  // option off.
  EXPECT_THAT(
      loaded.lines,
      ElementsAre(
          StartsWith("I 解析配置文件: "), "I 轮询间隔: -8 ms, 全局长按阈值: 250 ms",
          "I 手柄 UI 覆盖窗口: 已启用 (位置=top_left, 透明度=999)",
          "I 未启用 CV 识别（CVN_ENABLE_CV_RECOGNIZE_SCENE=OFF），忽略 [[template_match_scene]] 声明",
          "I 未启用 CV 识别（CVN_ENABLE_CV_RECOGNIZE_SCENE=OFF），忽略 cvnres_path 配置: res",
          "I 解析 [[game_notify_scene]] 完成: 0 个场景",
          "I 解析 [[move_position]] 完成: 0 个预设位置", "I 解析全局 [[macros]] 完成: 0 个宏",
          "I 解析全局 [[cycle_groups]] 完成: 0 个循环组",
          "I 解析全局 [[radial_menus]] 完成: 0 个菜单",
          "I 加载操作集 \"unnamed\" (trigger=default, active_priority=0)",
          "I 解析循环组: id=g, name=g (2 项, wrap=1)",
          "I 按键映射: LB → 0 个 Activator（完整模式）",
          "I left_stick 映射: Mouse (死区=0.15, 灵敏度=0.5, 指数=2.0)",
          "I left_trigger 模拟量映射已启用: 1 个 Activator (阈值=0.30)",
          "I 解析到 0 个径向菜单（新格式 [[radial_menus]]）",
          "I 解析 [[sub_layers]] 完成: 0 个子层", "I 操作集解析完成: 1 个按键映射",
          "I 配置解析完成: 1 个操作集, 0 个场景"));
}

TEST(ConfigReader, TheFirstSceneOfAnIdOrANameStays) {
  // Here true reads as 1 and 3.0 as 3, but 4294967300 doesn't fit 32 bits and "5" is a string, so
  // those two count as lacking an id. Entry B clashes with id 1 although the entry that used it
  // was dropped for its name: a dropped entry still claims its id.
  const Loaded loaded = LoadGlobals(R"(game_notify_scene = [{}, { items = [
    { id = 0, name = "A" }, { id = 1, name = "A" }, { id = true, name = "B" },
    { id = 3.0, name = "C" }, { id = 4294967300, name = "D" }, { id = "5", name = "E" },
    { id = -1, name = "F" }, { id = 6, name = "" }, 7 ] }])");
  EXPECT_THAT(loaded.config.scenes,
              ElementsAre(testing::FieldsAre("A", 0), testing::FieldsAre("C", 3)));
  const std::string incomplete =
      "W [[game_notify_scene]] items 项必须同时包含 id (整数) 和 name (字符串)，跳过该项";
  // Seven of the nine items are refused, one line each, after the line for the table without
  // items.
  EXPECT_THAT(
      loaded.lines,
      ElementsAre("W [[game_notify_scene]] 条目缺少 items 字段，跳过",
                  R"(W 场景名 "A" 重复（跨 template/game_notify），保留先出现的，跳过该项)",
                  R"(W [[game_notify_scene]] id=1 重复（场景 "B"），保留先出现的，跳过该项)",
                  incomplete, incomplete,
                  R"(W [[game_notify_scene]] id 必须 ≥ 0（场景 "F" 的 id=-1），跳过该项)",
                  "W [[game_notify_scene]] name 不能为空（id=6），跳过该项",
                  StartsWith("W [[game_notify_scene]] items 项必须是 inline table")));
}

TEST(ConfigReader, TheFirstPositionOfAnIdStays) {
  // A center_x of nan counts as missing, and an empty id is reported like an absent one.
  const Loaded loaded = LoadGlobals(R"(move_position = [{}, { items = [
    { id = "p", center_x = 2, center_y = 0.25 }, { id = "p", center_x = 0, center_y = 0 },
    { id = "q", center_x = nan, center_y = 0 }, { id = "" }, 1 ] }])");
  // The first p wins, and its 2 is stored as written, without being limited to 1.
  EXPECT_THAT(loaded.config.move_positions,
              ElementsAre(testing::Pair("p", testing::FieldsAre("p", "p", 2, 0.25))));
  EXPECT_THAT(
      loaded.lines,
      ElementsAre(
          "W [[move_position]] 条目缺少 items 字段，跳过",
          R"(W [[move_position]] id "p" 重复，全局必须唯一，跳过该项)",
          R"(W [[move_position]] items 项 "q" 必须同时包含 center_x(浮点)、center_y(浮点)，跳过该项)",
          "W [[move_position]] items 项缺少 id 字段，跳过该项",
          StartsWith("W [[move_position]] items 项必须是 inline table")));
}

TEST(ConfigReader, LaterDefinitionsWinAndASetsOwnStayInThatSet) {
  // The global outer refers to m by name, and that name is looked up anew for each set. The first
  // set has its own m, so outer releases C there; the second falls back to the later of the two
  // global definitions and releases B.
  const Loaded loaded = Load(R"(
    macros = [{ id = "m", action = "A_up >" }, { id = "m", action = "B_up >" },
              { id = "outer", action = "macro:m >" }]
    cycle_groups = [{ id = "g", items = ["A", 2, ""], wrap = 0 }]
    [[action_sets]]
    macros = [{ id = "m", action = "C_up >" }]
    cycle_groups = [{ id = "g", name = "G", items = ["X", "Y"], wrap = "no" }]
    left_trigger.activators = [{ action = "macro:outer" }]
    [[action_sets]]
    trigger = "cursor_visible"
    left_trigger.activators = [{ action = "macro:outer" }])");
  // Replacing a definition is legitimate and gives no warning.
  EXPECT_THAT(loaded.lines, IsEmpty());
  const ActionSetBindings& second = loaded.config.action_sets.at(1).bindings;
  EXPECT_EQ(Describe(loaded.bindings().left_trigger.activators), "macro[-C]");
  EXPECT_EQ(Describe(second.left_trigger.activators), "macro[-B]");
  // The string "no" is no boolean, so wrap keeps its default of true.
  EXPECT_THAT(loaded.bindings().cycle_groups.at("g"),
              testing::FieldsAre("g", "G", ElementsAre("X", "Y"), true));
  // Without a name the id stands in. The number 2 is dropped from the items, the empty string is
  // kept, and wrap = 0 reads as false.
  EXPECT_THAT(second.cycle_groups.at("g"),
              testing::FieldsAre("g", "g", ElementsAre("A", ""), false));
}

TEST(ConfigReader, FaultyDefinitionsAreSkipped) {
  // Group h has two entries, but the number doesn't count, which leaves one and makes the cycle
  // pointless.
  const std::string text = R"(
    macros = [{ action = "A > B" }, { id = "m", action = 1 }, 1]
    cycle_groups = [{ id = "" }, { id = "g" }, { id = "h", items = ["A", 1] }, 1])";
  Lines expected = {
      "E [[macros]] 缺少 id 字段，跳过",
      R"(E [[macros]] "m" 缺少 action 字段，跳过)",
      "E [[cycle_groups]] 缺少 id 字段，跳过",
      R"(E 循环组 "g" 缺少 items 数组)",
      R"(W 循环组 "h" items 少于 2 个，循环无意义，跳过)",
  };
  // At the global level the bare 1 in each array is passed over without a line.
  EXPECT_EQ(LoadGlobals(text).lines, expected);

  // Inside a set the same text also reports the entries that are no tables. Offset 2 puts the
  // macro line after the two other macro errors.
  expected.insert(expected.begin() + 2, "W [[macros]] 项不是表，跳过");
  expected.push_back("W [[cycle_groups]] 项不是表，跳过");
  const Loaded in_set = LoadSet(text);
  EXPECT_EQ(in_set.lines, expected);
  EXPECT_THAT(in_set.bindings().macros, IsEmpty());
  EXPECT_THAT(in_set.bindings().cycle_groups, IsEmpty());
}

TEST(ActionSetHeader, TriggersAndPriorities) {
  const Loaded loaded = Load(R"(action_sets = [
    { active_priority = -3, hold_time = 800, trigger_scene = 1 },
    { trigger = " Key_Press", param = "LB", hold_time = 800, active_priority = 2.0, priority = 9 },
    { trigger = "cursor_visible" },
    { trigger = "scene_recognition", trigger_scene = ["", "a", "a"], active_priority = true },
    { name = "late", trigger = "manual" }])",
                             kInfo);
  // Matches only the fields under test; the wildcards cover the others by position.
  const auto set = [](TriggerCondition trigger, int hold_time, const Lines& scenes, int priority) {
    return testing::FieldsAre(testing::_, testing::_, trigger, testing::_, hold_time, scenes,
                              priority);
  };
  // The first set ignores hold_time because it isn't triggered by a key, and its priority is
  // forced from -3 to 0. The second shows that blanks and case in a trigger don't matter and that
  // 2.0 reads as 2. In the fourth, true reads as 1, the empty scene is dropped and the repeated
  // one kept. The last falls back to Default, but the first set already holds that place, so it
  // ends as Manual.
  EXPECT_THAT(loaded.config.action_sets,
              ElementsAre(set(TriggerCondition::Default, 500, {}, 0),
                          set(TriggerCondition::KeyPress, 800, {}, 2),
                          set(TriggerCondition::CursorVisible, 500, {}, 1),
                          set(TriggerCondition::SceneRecognition, 500, {"a", "a"}, 1),
                          set(TriggerCondition::Manual, 500, {}, 0)));
  EXPECT_THAT(
      loaded.lines,
      IsSupersetOf(
          {"I [Config] 'active_priority=-3' ignored for trigger=default (操作集 \"unnamed\")，已强制为 0",
           "I 加载操作集 \"unnamed\" (trigger= Key_Press, active_priority=2)",
           R"(W 未识别的触发条件 "manual"，使用 Default)",
           R"(W 检测到多个 trigger="default" 的操作集（操作集 "late"），全局最多允许一个 default，后续 default 操作集降级为 manual 触发)"}));
}

TEST(ActionSetHeader, AnInvalidOneFailsTheWholeFile) {
  // 4294967297 is 2^32 + 1 and would pass as 1 if it were cut to 32 bits. The value false reads as
  // 0, which a key_press set may not have.
  constexpr std::pair<const char*, const char*> kCases[] = {
      {"priority = 3", "不支持 priority 字段"},
      {"active_priority = '3'", "active_priority 字段必须为整数"},
      {"active_priority = nan", "active_priority 字段必须为整数"},
      {"trigger = 'key_press', active_priority = 4294967297", "active_priority 字段必须为整数"},
      {"trigger = 'key_press', active_priority = -1", "active_priority=-1 非法"},
      {"trigger = 'key_press', active_priority = false", "trigger=key_press 不允许"},
      {"trigger = 'cursor_visible', active_priority = 0", "trigger=cursor_visible 不允许"},
      {"trigger = 'scene_recognition', active_priority = 0", "trigger=scene_recognition 不允许"},
      {"trigger = 'scene_recognition', trigger_scene = 'a'",
       R"(trigger="scene_recognition" 必须指定)"},
      {"trigger = 'scene_recognition', trigger_scene = ['a', 1]",
       "trigger_scene 数组元素必须为字符串"},
      {"trigger = 'scene_recognition', trigger_scene = ['']",
       R"(trigger="scene_recognition" 的 trigger_scene 数组为空)"},
  };
  for (const auto& [header, error] : kCases) {
    // The bad set stands between two good ones, so neither an earlier nor a later set can rescue
    // the load.
    const Loaded loaded =
        Load(std::string("action_sets = [{}, { name = 'S', ") + header + " }, {}]");
    EXPECT_FALSE(loaded.ok) << header;
    // Exactly one line: the load stops at the bad set and reports nothing after it.
    EXPECT_THAT(loaded.lines, ElementsAre(StartsWith(std::string("E 操作集 \"S\" ") + error)))
        << header;
  }
}

}  // namespace
}  // namespace cvn::test
