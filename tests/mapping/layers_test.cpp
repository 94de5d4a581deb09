/*
 * Checks how layers placed over a base set change what the controller's inputs do. Timelines
 * switch layers on by a held key or by a scene, and the keys that come out show which mapping
 * decided. A layer replaces only the inputs that it maps itself; others keep the base mapping.
 * Unlike a switch of sets, a layer change passes an input that is still held straight on to its
 * new mapping. The last test does this to buttons that serve as modifiers of chords.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mapping/timeline.h"
#include "support/log_capture.h"

namespace cvn::test {
namespace {

using ::testing::ElementsAre;

// South gives another key in each layer that maps it, so it shows which one decides. LB, RB and L3
// map X in the base, but X must not come out while they trigger layers. Start is absent from the
// base on purpose, which makes the layer keyless an error.
constexpr char kFile[] = R"(
  game_notify_scene = [{items = [{id = 0, name = "Sea"}, {id = 1, name = "Lake"}]}]
  [[action_sets]]
  name = "Play"
  buttons = [
    {source = "South", activators = [{action = "Q"}]},
    {source = "East", activators = [{action = "E"}]},
    {source = "LB", activators = [{action = "X"}]},
    {source = "RB", activators = [{action = "X"}]},
    {source = "L3", activators = [{action = "X"}]},
    {source = "R3", activators = [{action = "R"}]},
  ]
  sub_layers = [
    {name = "one", trigger_key = "LB", priority = 10, buttons = [
      {source = "South", activators = [
        {action = "1"}]}, {source = "West", activators = [{action = "W"}]}]},
    {name = "two", trigger_key = "RB", priority = 10, buttons = [
      {source = "South", activators = [{action = "2"}]}]},
    {name = "top", trigger_key = "L3", priority = 20, buttons = [
      {source = "South", activators = [{action = "3"}]}]},
    {name = "water", trigger_scene = ["Sea", "Lake"], buttons = [
      {source = "South", activators = [{action = "4"}]}]},
    {name = "empty", trigger_key = "R3"},
    {name = "keyless", trigger_key = "Start", buttons = [
      {source = "South", activators = [{action = "5"}]}]},
  ])";

TEST(Layers, TheBestActiveOneDecides) {
  // With LB held from 10 to 20 ms, the held South goes from Q to 1 and back to Q without being
  // pressed again. Between layers of equal priority the order in the file decides, not that of
  // activation: RB is down first, yet LB's layer gives 1. Going from Sea to Lake keeps the same
  // layer on, so 4 stays down for the whole 20 ms.
  ExpectTimelines(
      kFile,
      {
          {"a layer applies in its first tick", "+LB +South +East 10 neutral 1", "+E +1 10 -1 -E"},
          {"its key maps nothing", "+LB 10 -LB 100", ""},
          {"a held input changes hands", "+South 10 +LB 10 -LB 10 -South 1",
           "+Q 10 -Q +1 10 -1 +Q 10 -Q"},
          {"an input that only the layer has", "+West 10 +LB 10 -LB 10", "10 +W 10 -W"},
          {"among equals the first wins", "+RB 1 +LB +South 1", "1 +1"},
          {"a higher priority wins", "+L3 +LB +RB +South 1", "+3"},
          {"any of its scenes keeps a layer on", "scene(Sea) +South 10 scene(Lake) 10 scene() 1",
           "+4 20 -4 +Q"},
          {"a layer that maps nothing leaves its key alone", "+R3 1", "+R"},
          {"a key that the base layer lacks switches nothing", "+Start +South 1", "+Q"},
      });
}

TEST(Layers, AreAnnounced) {
  // Must exist before the player, since the error about the trigger key is logged while the player
  // loads the file.
  LogCapture log(kError);
  TimelinePlayer player(kFile);
  player.Play("+LB 10 -LB 10");
  EXPECT_THAT(player.toasts, ElementsAre("Play > one", "Play > one [OFF]"));
  EXPECT_THAT(
      log.lines(),
      ElementsAre(
          "[ERROR][SubLayer] 子层 \"keyless\" 的 trigger_key \"Start\" 在 BaseLayer 中不存在"));
}

TEST(Layers, MayChangeWhatIsAModifierWhileItIsHeld) {
  constexpr char kChordsFile[] = R"(
    game_notify_scene = [
      {items = [{id = 0, name = "Adds"}, {id = 1, name = "Drops"}, {id = 2, name = "Hides"}]}]
    [[action_sets]]
    buttons = [
      {source = "South", activators = [{type = "ChordedPress", modifiers = ["LB"], action = "C"}]},
      {source = "LB", activators = [{action = "L"}]},
      {source = "RB", activators = [{action = "R"}]},
    ]
    sub_layers = [
      {name = "adds", trigger_scene = ["Adds"], buttons = [
        {source = "East", activators = [
          {type = "ChordedPress", modifiers = ["RB"], action = "D"}]}]},
      {name = "drops", trigger_scene = ["Drops"], buttons = [
        {source = "South", activators = [{action = "Q"}]}]},
      {name = "hides", trigger_scene = ["Hides"], buttons = [
        {source = "LB", activators = [{action = "H"}]},
        {source = "RB", activators = [{action = "G"}]}]},
    ])";
  // A modifier keeps its own action back until its release, unless a chord has used it up. When
  // Drops removes the chord at 10 ms, LB stops being a modifier and L is sent then, for 60 ms. RB
  // sends R at once, as only the layer Adds makes it a modifier; from then on R still has to come
  // up, whether RB is released, used by a chord or mapped to G by Hides. In the last timeline LB
  // comes up at 20 as H and, pressed again at 130, works as L.
  ExpectTimelines(
      kChordsFile,
      {
          {"a pending modifier that goes is replayed", "+LB 10 scene(Drops) 100 -LB 100",
           "10 +L 60 -L"},
          {"a consumed one is not", "+LB +South 10 -South scene(Drops) 10 -LB 100", "+C 10 -C"},
          {"a held key comes up though its button was consumed",
           "+RB 10 scene(Adds) +East 10 -East 10 -RB 1", "+R 10 +D 10 -D 10 -R"},
          {"or consumed and then hidden", "+RB 10 scene(Adds) +East 10 scene(Hides) 1",
           "+R 10 +D 10 -D -R +G"},
          {"or released just as it became a modifier", "+RB 10 scene(Adds) -RB 1", "+R 10 -R"},
          {"a modifier that was hidden while held works again",
           "+LB 10 scene(Hides) 10 -LB 100 scene(Drops) 10 +LB 1", "20 +H 60 -H 50 +L"},
      });
}

}  // namespace
}  // namespace cvn::test
