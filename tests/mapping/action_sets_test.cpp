/*
 * Plays timelines of controller input, cursor state and scenes against mapping files with several
 * action sets, and compares the keys that come out and when. Numbers in a timeline are
 * milliseconds to let pass; numbers in the expected text are the milliseconds since the previous
 * output. The first half covers which set is active and what a switch, a cancel or a rebuild does
 * to held keys, latches and waiting work. The CrossActionSet tests cover the exception, a key that
 * stays down through a switch, and the mismatches that prevent it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "mapping/display_snapshot.h"
#include "mapping/timeline.h"
#include "support/log_capture.h"

namespace cvn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// South is mapped to a different key in each set and in the layer, so one press of it shows which
// is active: 0 for Default, 5 for its layer, 1 for Cursor, 2 for Latched, 3 for scene Low and 4
// for scene High. Changing one of these keys blurs that.
constexpr char kFile[] = R"(
  game_notify_scene = [
    {items = [{id = 0, name = "Low"}, {id = 1, name = "High"}, {id = 2, name = "Layer"}]}]
  cycle_groups = [{id = "g", items = ["F1", "F2"]}]
  [[action_sets]]
  name = "Default"
  buttons = [
    {source = "South", activators = [{action = "0"}]},
    {source = "East", activators = [{action = "T", toggle = true}]},
    {source = "West", activators = [{type = "StartPress", action = "P"}]},
    {source = "North", activators = [{action = "cycle_next:g"}]},
    {source = "Back", activators = [{action = "B"}]},
  ]
  sub_layers = [{name = "layer", trigger_scene = ["Layer"], buttons = [
    {source = "South", activators = [{action = "5"}]},
    {source = "Back", activators = [{type = "LongPress", action = "L", threshold = 200}]}]}]
  [[action_sets]]
  name = "Cursor"
  trigger = "cursor_visible"
  buttons = [
    {source = "South", activators = [
      {action = "1"}, {type = "ChordedPress", modifiers = ["LB"], action = "C"}]},
    {source = "East", activators = [
      {action = "E"}, {type = "ChordedPress", modifiers = ["LT"], action = "D"}]},
    {source = "LB", activators = [{action = "M"}]},
  ]
  left_trigger = {activators = [{action = "A"}]}
  [[action_sets]]
  name = "Latched"
  trigger = "key_press"
  param = "Back"
  buttons = [{source = "South", activators = [{action = "2"}]}]
  [[action_sets]]
  trigger = "scene_recognition"
  trigger_scene = ["Low"]
  buttons = [{source = "South", activators = [{action = "3"}]}]
  [[action_sets]]
  trigger = "scene_recognition"
  trigger_scene = ["High"]
  active_priority = 2
  buttons = [{source = "South", activators = [{action = "4"}]}])";

// The cursor appears at 1 ms and is polled at 1, 2 and 3, so the switch comes at 3. In the second
// timeline it is seen four times but not three times in a row, and Default stays. Cursor beats the
// Low set because it is listed first; High beats Cursor through active_priority = 2.
TEST(ActionSets, TheBestCandidateIsActive) {
  ExpectTimelines(kFile,
                  {
                      {"the cursor counts on the third poll", "+South 1 cursor(1) 5", "+0 3 -0 -0"},
                      {"in a row", "+South 1 cursor(1) 2 cursor(0) 1 cursor(1) 2", "+0"},
                      {"among equals the first wins", "cursor(1) scene(Low) 10 +South 1", "10 +1"},
                      {"a higher priority wins", "cursor(1) scene(High) 10 +South 1", "10 +4"},
                      {"the default set returns", "scene(High) 10 scene() 10 +South 1", "20 +0"},
                  });
}

// A switch at 10 ms lets the held key go, and South has to be released and pressed again, at 30,
// to give 3. The latch is forgotten too, so the next press of East turns T on, not off. The pulse
// of P, due to end at 30, ends at 10 with nothing left over. The cycle group gives F1 again where
// it would have gone on to F2. LT, which the Cursor set disables as a button, must still be seen
// to come up, or East would give the chord D instead of E.
TEST(ActionSets, ASwitchStartsAfresh) {
  ExpectTimelines(
      kFile,
      {
          {"a held button does not fire again", "+South 10 scene(Low) 10 -South 10 +South 1",
           "+0 10 -0 -0 20 +3"},
          {"nor does a held modifier", "+LB cursor(1) 10 -LB 100", ""},
          {"though it serves its chords", "+LB cursor(1) 10 +South 1", "10 +C"},
          {"a disabled one is not held for ever", "+LT cursor(1) 10 -LT 10 +East 1", "20 +E"},
          {"latches are released", "+East 1 -East 9 scene(Low) 10 scene() 10 +East 1",
           "+T 10 -T -T 20 +T"},
          {"waiting tasks are dropped", "+West 10 scene(Low) 10 scene() 100", "+P 10 -P"},
          {"cycle groups start over", "+North 1 -North 1 scene(Low) 1 scene() 1 +North 1",
           "+F1 1 -F1 3 +F1"},
          {"a scene's layer comes back", "scene(Layer) 1 cursor(1) 10 cursor(0) 10 +South 1",
           "21 +5"},
          {"a press in the same tick goes out first", "+Back 10 -Back scene(Low) 100",
           "10 +B -B -B"},
      });
}

// Back triggers the Latched set, so its own action has to wait for the release. Held for 500 ms it
// is still a tap and sends B for 60 ms; at 501 it is a hold and flips the set on or off. When
// scene High outranks the latched set, the latch is lost, so South gives 0 at 501+9+10+10 = 530.
// In the last timeline the layer's long press needs 200 ms but Back comes up after 20, so neither
// B nor L is sent.
TEST(ActionSets, AToggleKeySwitchesWhenHeldAndIsItselfWhenTapped) {
  ExpectTimelines(
      kFile, {
                 {"a tap", "+Back 500 -Back 100 +South 1", "500 +B 60 -B 40 +0"},
                 {"a hold", "+Back 501 -Back 99 +South 1", "600 +2"},
                 {"a second hold", "+Back 501 -Back 99 +Back 501 -Back 99 +South 1", "1200 +0"},
                 {"a set that lost is not resumed",
                  "+Back 501 -Back 9 scene(High) 10 scene() 10 +South 1", "530 +0"},
                 {"a layer that takes the held key over sees its release",
                  "+Back 10 scene(Layer) 10 -Back 500", ""},
             });
  // The first press of South finds no active set and sends nothing. The cursor vanishes at 30 ms
  // and counts on the third poll, at 32, which is 12 ms after Q went down.
  ExpectTimelines(R"(
      [[action_sets]]
      trigger = "cursor_visible"
      buttons = [{source = "South", activators = [{action = "Q"}]}])",
                  {{"without a default set none may be active",
                    "+South 10 -South cursor(1) 10 +South 10 cursor(0) 10", "20 +Q 12 -Q -Q"}});
}

// After a cancel the mapping still counts South as pressed: nothing is pressed again, and the real
// release sends a second up. The latch also still counts as on, so the next press of East sends
// -T. A rebuild forgets the press, so the held button fires anew in the same tick.
TEST(ActionSets, ACancelReleasesTheKeysAndKeepsTheState) {
  ExpectTimelines(
      kFile,
      {
          {"a held button is not pressed again", "+South 10 cancel 10 -South 1", "+0 10 -0 10 -0"},
          {"a latch stays on", "+East 1 -East 9 cancel 10 +East 1", "+T 10 -T 10 -T"},
          {"after a rebuild it is", "+South 10 rebuild 10 -South 1", "+0 10 -0 +0 10 -0"},
      });
}

TEST(ActionSets, SwitchesAreAnnouncedAndTicksPublished) {
  TimelinePlayer player(kFile);
  player.Play("cursor(1) 10 cursor(0) 10");
  EXPECT_THAT(player.toasts, ElementsAre("已切换: Cursor", "已切换: Default"));

  std::uint64_t version = 0;
  GamepadState shown;
  // Home is not mapped in kFile, so the snapshot has to carry the raw controller state and not
  // just mapped input.
  player.Play("+Home 1");
  ASSERT_TRUE(g_display_snapshot.ReadIfNewer(version, shown));
  EXPECT_EQ(shown.buttons, GamepadButton::Home);
}

// Two sets with a mapping of South each. The scene Next switches to the second.
std::string TwoSets(const std::string& first, const std::string& second,
                    const std::string& rest = "") {
  // East maps to E without cross_action_set in both sets, as a contrast: a switch lets E go while
  // South may be carried over. Empty activators leave South listed with nothing mapped.
  const auto buttons = [](const std::string& activators) {
    return "buttons = [{source = 'East', activators = [{action = 'E'}]},\n"
           "  {source = 'South', activators = [" +
           activators + "]}]\n";
  };
  // The second set comes last, so whatever is passed as rest, such as sub_layers, becomes part of
  // it.
  return "game_notify_scene = [{items = [{id = 0, name = 'Next'}]}]\n[[action_sets]]\n" +
         buttons(first) +
         "[[action_sets]]\ntrigger = 'scene_recognition'\ntrigger_scene = ['Next']\n" +
         buttons(second) + rest;
}

constexpr char kCarried[] = "{action = 'W', cross_action_set = true}";

TEST(CrossActionSet, AKeyThatBothSetsMapAlikeStaysDown) {
  const auto alike = [](const std::string& settings) {
    const std::string activator = "{cross_action_set = true, " + settings + "}";
    return TwoSets(activator, activator);
  };
  // The switch at 10 ms releases E but sends nothing for W, neither an up nor a second down. W
  // then follows South's release in the new set, even when that release falls in the very tick of
  // the switch.
  ExpectTimelines(
      alike("action = 'W'"),
      {
          {"until its release", "+South +East 10 scene(Next) 10 -South 1", "+E +W 10 -E -E 10 -W"},
          {"there and back", "+South 10 scene(Next) 10 scene() 10 -South 1", "+W 30 -W"},
          {"released in the tick of the switch", "+South 10 scene(Next) -South 2", "+W 11 -W"},
      });
  ExpectTimelines(
      alike("action = 'RButton', type = 'LongPress', threshold = 5"),
      {{"a long press", "+South 10 scene(Next) 10 -South 1", "5 +RButton 15 -RButton"}});
  // The latch is carried over as on, so the press at 20 ms turns W off.
  ExpectTimelines(alike("action = 'W', toggle = true"),
                  {{"a latch", "+South 1 -South 9 scene(Next) 10 +South 1", "+W 20 -W"}});
  // Turbo starts its period again at the switch: W stays down until 10+50 = 60, is up until 110
  // and goes down again until the release at 120.
  ExpectTimelines(alike("action = 'W', turbo = true"),
                  {{"turbo", "+South 10 scene(Next) 110 -South 1", "+W 60 -W 50 +W 10 -W"}});
  ExpectTimelines(alike("action = 'W', type = 'ChordedPress', modifiers = ['East']"),
                  {{"a chord", "+East +South 10 scene(Next) 10 -East 100", "+W 20 -W"}});
}

TEST(CrossActionSet, AnyOtherIsReleasedWithAWarning) {
  // The second file differs from the carried mapping in one respect per case, so that one warning
  // fits. In the second case South is the trigger key of a layer, which takes its own mapping
  // away. In the third the carried activator is at index 1, but the new set has only index 0.
  const std::pair<std::string, const char*> cases[] = {
      {TwoSets(kCarried, ""), "中未找到源 \"South\""},
      {TwoSets(kCarried, kCarried,
               "sub_layers = [{name = 'l', trigger_key = 'South', "
               "buttons = [{source = 'East', activators = [{action = 'X'}]}]}]"),
       "中未找到源 \"South\""},
      {TwoSets(std::string("{type = 'ReleasePress'}, ") + kCarried, kCarried),
       "数量不足 (需要 index=1)"},
      {TwoSets(kCarried, "{action = 'W'}"), "未设置 cross_action_set=true"},
      {TwoSets(kCarried, "{action = 'W', cross_action_set = true, type = 'LongPress'}"),
       "类型不一致 (旧=0, 新=1)"},
      {TwoSets(kCarried, "{action = 'W', cross_action_set = true, toggle = true}"),
       "toggle 配置不一致"},
      {TwoSets(kCarried, "{action = 'WheelUp', cross_action_set = true}"), "action 类型非 KeyHold"},
      {TwoSets(kCarried, "{action = 'S', cross_action_set = true}"),
       "(旧 vk=87/mouse=0x0, 新 vk=83/mouse=0x0)"},
  };
  for (const auto& [file, warning] : cases) {
    TimelinePlayer player(file);
    const LogCapture log(kWarn);
    // Whatever the mismatch, W goes up in the tick of the switch and the held South does not press
    // the new mapping.
    EXPECT_EQ(player.Play("+South 10 scene(Next) 10"), "+W 10 -W -W") << warning;
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr(warning)));
  }
}

}  // namespace
}  // namespace cvn::test
