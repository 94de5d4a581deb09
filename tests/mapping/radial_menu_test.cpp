#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mapping/timeline.h"

namespace cvn::test {
namespace {

constexpr char kFile[] = R"(
  game_notify_scene = [
    {items = [{id = 0, name = "Hides"}, {id = 1, name = "Chords"}, {id = 2, name = "Other"}]}]
  move_position = [{items = [{id = "p", center_x = 0.5, center_y = 0.5}]}]
  cycle_groups = [{id = "g", items = ["1", "2"]}]
  [[action_sets]]
  left_stick = {mode = "wasd"}
  right_stick = {mode = "scroll", deadzone = 0.95, sensitivity = 1}
  buttons = [{source = "LB", activators = [
    {action = "Q"}, {type = "ChordedPress", modifiers = ["L3"], action = "C"}]},
    {source = "L3", activators = [{action = "X"}]}]
  radial_menus = [
    {trigger = "LB", items = [
      {label = "Up", action = "U"},
      {label = "Gone", action = "macro:unknown"},
      {label = "Right", action = "WheelUp"},
      {label = "Down", action = "cycle_next:g"},
      {label = "Left", action = "mouse_move:move_position.p"}]},
    {trigger = "RB", stick = "left", hold_time = 0, items = [
      {action = "1"}, {action = "2"}, {action = "3"}]},
    {trigger = "LeftStick_Down", stick = "left", items = [{action = "1"}, {action = "2"}]},
  ]
  sub_layers = [
    {name = "hides", trigger_scene = ["Hides"], buttons = [
      {source = "RB", activators = [{action = "H"}]}]},
    {name = "chords", trigger_scene = ["Chords"], buttons = [
      {source = "East", activators = [{type = "ChordedPress", modifiers = ["RB"], action = "D"}]}]},
  ]
  [[action_sets]]
  trigger = "scene_recognition"
  trigger_scene = ["Other"])";

TEST(RadialMenu, ChoosesWhenTheStickReturns) {
  ExpectTimelines(
      kFile,
      {
          {"a tap is the trigger's own", "+LB 150 -LB 100", "150 +Q 60 -Q"},
          {"and may be a chord, which consumes", "+L3 +LB 10 -LB 100 -L3 100", "10 +C 60 -C"},
          {"a choice is pulsed", "+LB 310 right(0,1) 10 right(0,0) 50 -LB 100",
           "300 show 10 point(0) 10 hide +U 30 -U"},
          {"the dead zone keeps the choice", "+LB 300 right(1,0) 10 right(0.3,0) 10 right(0.1,0) 1",
           "300 show point(1) 10 point(-1) 10 hide wheel(120)"},
          {"a cycle item", "+LB 300 right(0,-1) 10 right(0,0) 50",
           "300 show point(2) 10 hide +1 30 -1"},
          {"a pointer move", "+LB 300 right(-1,0) 10 right(0,0) 1",
           "300 show point(3) 10 hide moveto(400,300)"},
          {"letting go of the trigger cancels", "+LB 300 right(0,0.9) 10 -LB 10 right(0,0) 100",
           "300 show point(0) 10 hide"},
          {"four sectors meet at 45 degrees", "+LB 300 right(0.69,0.72) 1 right(0.72,0.69) 1",
           "300 show point(0) 1 point(1)"},
          {"three meet at 300", "+RB 1 left(-0.875,0.485) 1 left(-0.857,0.515) 1",
           "show 1 point(2) 1 point(0)"},
      });
}

TEST(RadialMenu, TakesItsStickWhileOpen) {
  ExpectTimelines(
      kFile,
      {
          {"from the wheel", "right(0,1) 1 +LB 10 left(0,1) 1", "wheel(1200) 11 +W"},
          {"from its directions, which keep their state", "left(0,1) 1 +RB 1 left(0.4,0) 10 -RB 2",
           "+W 1 show point(0) 1 point(1) 10 hide 1 -W"},
          {"but not from its own trigger", "left(0,-1) 10 left(0,0) 100", "10 +S 60 -S"},
      });
}

TEST(RadialMenu, LeavesTheScreenHoweverItIsClosed) {
  ExpectTimelines(
      kFile,
      {
          {"a cancel", "+RB 1 left(0,1) 9 cancel left(0,0) 100", "show 1 point(0) 9 hide"},
          {"a rebuild, even if the trigger waits again", "+LB 310 rebuild 100", "300 show 10 hide"},
          {"a switch of sets", "+RB 10 scene(Other) 10", "show 10 hide"},
          {"a layer over its trigger", "+RB 10 scene(Hides) 10 -RB 10 scene() 10 left(0,1) 1",
           "show 10 +H hide 10 -H 20 +W"},
          {"a release after its trigger became a modifier", "+RB 10 scene(Chords) 10 -RB 1",
           "show 20 hide"},
      });
}

TEST(RadialMenu, LabelsNameTheirActions) {
  TimelinePlayer player(kFile);
  player.Play("+LB 301");
  EXPECT_THAT(player.menu_labels,
              ::testing::ElementsAre("Up\nU", "Right\nWheelUp", "Down\ncycle_next:g", "Left"));
}

}  // namespace
}  // namespace cvn::test
