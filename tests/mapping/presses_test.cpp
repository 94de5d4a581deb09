/*
 * Checks when the activators of a button fire: on the press, after a hold, on the release, as a
 * chord, as a latch or repeatedly. Each test loads a small mapping file and plays timelines
 * against it, where the expected numbers are the milliseconds between outputs. Several activators
 * on one button affect one another, since a regular press has to wait if a long press or a chord
 * might claim the button. The last tests cover the choice by scene and the thresholds of triggers
 * and sticks.
 */
#include <gtest/gtest.h>

#include "mapping/timeline.h"

namespace cvn::test {
namespace {

TEST(Presses, EachPatternFiresAtItsMoment) {
  constexpr char kFile[] = R"(
    general = {long_press_threshold = 400}
    [[action_sets]]
    buttons = [
      {source = "South", activators = [{action = "Q"}]},
      {source = "East", activators = [{type = "LongPress", action = "E"}]},
      {source = "West", activators = [{type = "StartPress", action = "LButton"}]},
      {source = "North", activators = [{type = "ReleasePress", action = "R"}]},
      {source = "LB", activators = [
        {action = "Q"}, {type = "LongPress", action = "E", threshold = 300}]},
      {source = "RB", activators = [
        {action = "Q"}, {type = "LongPress", action = "E"}, {type = "StartPress", action = "S"}]},
    ])";
  // A button released at exactly 400 ms has not reached the long press, as it is already up in
  // that tick. Where a long press is also mapped, the regular action is sent at the release and
  // lasts 60 ms; pulses of a start or release press last 30. Keys are not counted per button: LB's
  // tap lets Q go at 80 although South holds it until 120.
  ExpectTimelines(
      kFile,
      {
          {"a regular press follows the button", "+South 200 -South 100", "+Q 200 -Q"},
          {"a long press waits for the set's threshold", "+East 500 -East 1", "400 +E 100 -E"},
          {"a long press that ends early does nothing", "+East 400 -East 500", ""},
          {"a start press pulses once a press", "+West 99 -West 1 +West 99",
           "+LButton 30 -LButton 70 +LButton 30 -LButton"},
          {"a release press pulses at the end", "+North 100 -North 100", "100 +R 30 -R"},
          {"a tap under a long press fires at the release", "+LB 200 -LB 100", "200 +Q 60 -Q"},
          {"a hold drops the tap", "+LB 350 -LB 100", "300 +E 50 -E"},
          {"a start press goes with every tap", "+RB 50 -RB 100 +RB 50",
           "+S 30 -S 20 +Q 60 -Q 40 +S 30 -S"},
          {"a shared key comes up with the first release", "+South 10 +LB 10 -LB 100 -South 1",
           "+Q 20 +Q 60 -Q 40 -Q"},
      });
}

TEST(Presses, TogglesLatchAndTurboRepeats) {
  constexpr char kFile[] = R"(
    [[action_sets]]
    buttons = [
      {source = "South", activators = [{action = "Q", toggle = true}]},
      {source = "East", activators = [{type = "ReleasePress", action = "E", toggle = true}]},
      {source = "West", activators = [{action = "T", turbo = true}]},
      {source = "North", activators = [
        {type = "LongPress", action = "T", threshold = 30, turbo = true, turbo_interval = 20}]},
      {source = "LB", activators = [{action = "T", turbo = true, turbo_interval = 0}]},
      {source = "RB", activators = [{action = "T", turbo = true, turbo_interval = -1}]},
      {source = "L3", activators = [{action = "T", turbo = true, toggle = true}]},
    ])";
  // Turbo defaults to 50 ms down and 50 up. With a 16 ms poll the ends of these spans fall on the
  // next tick: 50 on 64, 100 on 112. The next period runs from 112, so its up is due at 162 and
  // comes at 176, and its down is due at 212 and comes at 224. With toggle, turbo flips the latch
  // once per 100 ms period: on at 0, off at 100, on at 200.
  ExpectTimelines(
      kFile,
      {
          {"each press flips a latch", "+South 10 -South 90 +South 10 -South 10", "+Q 100 -Q"},
          {"so does each pulse", "+East 10 -East 90 +East 10 -East 10", "10 +E 100 -E"},
          {"turbo released while down", "+West 120 -West 200", "+T 50 -T 50 +T 20 -T"},
          {"turbo released while up", "+West 70 -West 200", "+T 50 -T"},
          {"a period counts from its own press", "poll(16) +West 230",
           "+T 64 -T 48 +T 64 -T 48 +T"},
          {"a long press starts its turbo late", "+North 55 -North 1", "30 +T 10 -T 10 +T 5 -T"},
          {"an interval of 0 alternates", "+LB 3 -LB 1", "+T -T 1 +T 1 -T"},
          {"a negative interval never ends", "+RB 500 -RB 1", "+T 500 -T"},
          {"a toggle's turbo flips once a period", "+L3 250", "+T 100 -T 100 +T"},
      });
}

TEST(Presses, AModifierServesItsChordOrElseItself) {
  constexpr char kFile[] = R"(
    [[action_sets]]
    buttons = [
      {source = "South", activators = [
        {action = "Q"}, {type = "ChordedPress", modifiers = ["LB"], action = "C"}]},
      {source = "East", activators = [
        {type = "ChordedPress", modifiers = ["LB", "RB"], action = "D"}]},
      {source = "West", activators = [{type = "ChordedPress", action = "X"}]},
      {source = "North", activators = [
        {type = "ChordedPress", modifiers = ["Nothing"], action = "X"}]},
      {source = "LB", activators = [{action = "M"}, {type = "LongPress", action = "L"}]},
      {source = "RB", activators = [
        {type = "StartPress", action = "S"}, {type = "ReleasePress", action = "R"}]},
    ])";
  // LB holds M and L back while it may still serve a chord. Released unused, it plays the one that
  // fits the time it was held: M for 60 ms after a short press, L after 600. A modifier pressed
  // after South does not change the Q already sent and counts as unused. RB's start press is held
  // back as well, so S and R come out together at the release. A chord without modifiers, or with
  // an unknown one, must not count as complete.
  ExpectTimelines(kFile,
                  {
                      {"without the modifier", "+South 10 -South 1", "+Q 10 -Q"},
                      {"with it", "+LB 10 +South 10 -South 10 -LB 100", "10 +C 10 -C"},
                      {"both in one tick", "+South +LB 10 neutral 100", "+C 10 -C"},
                      {"the modifier lets go first", "+LB +South 10 -LB 10 -South 100", "+C 10 -C"},
                      {"the modifier comes too late", "+South 10 +LB 10 -South 10 -LB 100",
                       "+Q 20 -Q 10 +M 60 -M"},
                      {"a long hold alone replays the long press", "+LB 600 -LB 100", "600 +L -L"},
                      {"every modifier is needed", "+LB +East 10", ""},
                      {"and every one is consumed", "+LB +RB +East 10 neutral 100", "+D 10 -D"},
                      {"no modifiers, or unknown ones, never hold", "+West +North 10", ""},
                      {"pulses fire on every replay", "+RB 10 -RB 40 +RB 10 -RB 40",
                       "10 +S +R 30 -S -R 20 +S +R 30 -S -R"},
                  });
}

TEST(Presses, ScenesChooseAmongActivatorsAtThePress) {
  constexpr char kFile[] = R"(
    game_notify_scene = [{items = [{id = 0, name = "Map"}, {id = 1, name = "Shop"}]}]
    [[action_sets]]
    buttons = [{source = "South", activators = [
      {action = "Q"}, {action = "M", scene_filter = "Map"}, {action = "X"}]}])";
  // In the scene Map the filtered M wins although Q is listed before it; elsewhere Q serves and X,
  // the second without a filter, is not reached. The choice is made at the press: M stays down
  // when the scene ends at 5 ms and comes up with the button at 10.
  ExpectTimelines(kFile, {
                             {"the first without a filter serves", "scene(Shop) +South 10 -South 1",
                              "+Q 10 -Q"},
                             {"an active scene wins", "scene(Map) +South 10 -South 1", "+M 10 -M"},
                             {"the choice lasts until the release",
                              "scene(Map) +South 5 scene() 5 -South 1", "+M 10 -M"},
                         });
}

TEST(Presses, AnalogueInputsCountBeyondTheirThresholds) {
  constexpr char kFile[] = R"(
    [[action_sets]]
    buttons = [
      {source = "LT", activators = [{action = "X"}]},
      {source = "RT", activators = [{action = "R"}]}]
    left_trigger = {activators = [{action = "L"}]}
    left_stick = {mode = "wasd"}
    right_stick = {mode = "arrows", deadzone = 0.75})";
  // A trigger counts from 0.3 inclusive. Mapping left_trigger silences the button LT, while RT has
  // no such mapping and keeps its button; its analogue value alone sends nothing. A stick at 0.5
  // presses nothing, and at 0.6 on both axes it presses two keys. When it flips over, the new keys
  // go down before the old ones come up. The right stick's 0.7 falls inside the dead zone of 0.75,
  // whose edge already counts.
  ExpectTimelines(
      kFile, {
                 {"a trigger at its threshold", "lt(0.29) rt(1) 5 lt(0.3) 5 lt(0) 1", "5 +L 5 -L"},
                 {"a mapped trigger disables its button", "+LT +RT 5", "+R"},
                 {"a direction beyond its threshold",
                  "left(0,0.5) 5 left(0.6,0.6) 5 left(-0.6,-0.6) 1", "5 +D +W 5 +S +A -D -W"},
                 {"the dead zone comes first", "right(0.7,0) 5 right(0.75,0) 1", "5 +Right"},
             });
}

}  // namespace
}  // namespace cvn::test
