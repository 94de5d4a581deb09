/*
 * Covers the actions that do more than hold one key: macros, cycle groups and pointer moves.
 * Mapping files are played as timelines, and the resulting events are compared with their spacing
 * in milliseconds. Macros and cycle groups can start one another, so one part checks that loops
 * between them are bounded within a tick yet may go on through a delay. The pointer tests turn
 * relative positions into screen coordinates through the fake window, then break that path one
 * step at a time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "mapping/timeline.h"
#include "support/log_capture.h"

namespace cvn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(Macros, RunToTheirEndAndLeaveNothingDown) {
  // A delay of 0 or less takes no time, so drag runs through in one tick. The two largest delays
  // in ages add up to 4294967294, more than 32 bits can hold with a sign.
  constexpr char kFile[] = R"(
    macros = [
      {id = "copy", action = "LCtrl_down > A"},
      {id = "drag", action = "LShift_down > LButton_down > delay(0) > delay(-5) > WheelLeft"},
      {id = "click", action = "LButton_down > delay(100) > LButton_up"},
      {id = "late", action = "A_down > delay(100) > B_down > delay(100) > C_down"},
      {id = "drifts", action = "delay(1) > delay(1) > delay(1) > delay(-999) > A_down"},
      {id = "ages", action = "A_down > delay(2147483647) > delay(2147483647) > B"},
    ]
    [[action_sets]]
    buttons = [
      {source = "South", activators = [{type = "StartPress", action = "macro:copy"}]},
      {source = "East", activators = [{action = "macro:drag"}]},
      {source = "West", activators = [{action = "macro:click"}]},
      {source = "North", activators = [{action = "macro:late"}]},
      {source = "LB", activators = [{type = "StartPress", action = "macro:drifts"}]},
      {source = "RB", activators = [{type = "StartPress", action = "macro:ages"}]},
    ])";
  // The step A takes 50 ms, and the pulse lets LCtrl go 30 ms later. Letting go early does not
  // stop a macro: after a release at 50, late still presses B at 100 and C at 200, and then lets
  // both go at once. Two runs keep separate account of their keys: the C at 200 belongs to the
  // first, the B at 250 to the second. With a 20 ms poll, three delays of 1 ms end at 60, after
  // the pulse's release was due, so A goes down and up in one tick. Only a rebuild drops the
  // remaining steps.
  ExpectTimelines(
      kFile,
      {
          {"a pulse lets go 30 ms after the delays", "+South 200", "+LCtrl +A 50 -A 30 -LCtrl"},
          {"the last pressed comes up first", "+East 10 -East 1",
           "+LShift +LButton hwheel(-120) 10 -LButton -LShift"},
          {"what it released is not released again", "+West 200 -West 1", "+LButton 100 -LButton"},
          {"an early release", "+North 50 -North 300", "+A 50 -A 50 +B 100 +C -C -B"},
          {"a second run does not forget the first", "+North 50 -North 100 +North 150 -North 100",
           "+A 50 -A 50 +B 50 +A 50 +C -C -B 50 +B 50 -B -A 50 +C -C"},
          {"slow ticks put the last step after a pulse's release", "poll(20) +LB 200", "60 +A -A"},
          {"huge delays do not wrap around", "+RB 100", "+A"},
          {"a cancel does not stop it", "+North 50 cancel 200 -North 1",
           "+A 50 -A 50 +B 100 +C 50 -C -B -A"},
          {"a rebuild does", "+North 50 -North rebuild 300", "+A 50 -A"},
      });
}

TEST(CycleGroups, StepThroughTheirItems) {
  constexpr char kFile[] = R"(
    macros = [
      {id = "hold", action = "A_down > B_down"},
      {id = "twice", action = "cycle_next:ring > cycle_next:ring"}]
    cycle_groups = [
      {id = "ring", items = ["1", "2", "3"]},
      {id = "row", items = ["1", "2"], wrap = false},
      {id = "macros", items = ["macro:hold", "None"]},
    ]
    [[action_sets]]
    buttons = [
      {source = "South", activators = [
        {action = "cycle_next:ring", turbo = true, turbo_interval = 2}]},
      {source = "East", activators = [
        {action = "cycle_prev:ring", turbo = true, turbo_interval = 2}]},
      {source = "West", activators = [
        {action = "cycle_next:row", turbo = true, turbo_interval = 2}]},
      {source = "North", activators = [
        {action = "cycle_prev:row", turbo = true, turbo_interval = 2}]},
      {source = "LB", activators = [{type = "StartPress", action = "cycle_next:ring"}]},
      {source = "RB", activators = [{action = "cycle_next:macros"}]},
      {source = "L3", activators = [{action = "macro:twice"}]},
      {source = "R3", activators = [{action = "cycle_next:unknown"}]},
    ])";
  // The first step forwards gives item 1, the first one backwards item 3, as if the group stood
  // before its start. With wrap = false the last item reached is repeated: 1, 2, 2 forwards and 2,
  // 1, 1 backwards. An interval of 2 holds each item for 1 ms. The macro that steps twice pulses
  // both items for 30 ms although L3 stays down.
  ExpectTimelines(kFile, {
                             {"forwards", "+South 7", "+1 1 -1 1 +2 1 -2 1 +3 1 -3 1 +1"},
                             {"backwards", "+East 7", "+3 1 -3 1 +2 1 -2 1 +1 1 -1 1 +3"},
                             {"to the end", "+West 5", "+1 1 -1 1 +2 1 -2 1 +2"},
                             {"to the start", "+North 5", "+2 1 -2 1 +1 1 -1 1 +1"},
                             {"a pulse pulses the item", "+LB 100", "+1 30 -1"},
                             {"a macro item is released", "+RB 10 -RB 1", "+A +B 10 -B -A"},
                             {"a macro steps and pulses", "+L3 100", "+1 +2 30 -1 -2"},
                             {"an unknown group does nothing", "+R3 10 -R3 1", ""},
                         });
}

// Both items are the same, so whichever one the group has reached, a step leads back into the
// loop.
std::string FileWithLoop(const std::string& macro, const std::string& item = "macro:m") {
  return "macros = [{id = 'm', action = '" + macro + "'}]\n" +
         "cycle_groups = [{id = 'g', items = ['" + item + "', '" + item + "']}]\n" +
         "[[action_sets]]\n"
         "[[action_sets.buttons]]\n"
         "source = 'South'\n"
         "activators = [{type = 'StartPress', action = 'cycle_next:g'}]";
}

// The files loop directly, through a macro, with four branches at a time, and with two branches
// after a delay. The last would double its presses every millisecond, 1, 2, 4 and so on, and pass
// 64 on the eighth tick.
TEST(CycleGroups, OneThatStepsItselfIsBounded) {
  for (const std::string& file : {
           FileWithLoop("", "cycle_next:g"),
           FileWithLoop("A_down > cycle_next:g"),
           FileWithLoop("A_down > cycle_next:g > cycle_next:g > cycle_next:g > cycle_next:g"),
           FileWithLoop("A_down > delay(1) > cycle_next:g > cycle_next:g > delay(9999999)"),
       }) {
    TimelinePlayer player(file);
    const LogCapture log(kWarn);
    player.Play("+South");
    for (int tick = 0; tick < 100; ++tick) {
      EXPECT_LE(std::ranges::count(player.Play("1"), '+'), 64) << file;
    }
    // By now the loop must have died out, with no step or release still to come.
    EXPECT_EQ(player.Play("100"), "") << file;
    EXPECT_THAT(log.lines(), ::testing::Contains(HasSubstr("循环组 \"g\" 嵌套过深"))) << file;
  }
}

// The delay puts each round in a later tick, so rounds do not count as nested. After 5000 ms, some
// 2500 rounds, the wheel still turns every 2 ms and no warning has been logged.
TEST(CycleGroups, ALoopThroughADelayGoesOn) {
  TimelinePlayer player(FileWithLoop("WheelUp > delay(2) > cycle_next:g"));
  const LogCapture log(kWarn);
  player.Play("+South 5000");
  EXPECT_EQ(player.Play("4"), "wheel(120) 2 wheel(120)");
  EXPECT_THAT(log.lines(), ElementsAre());
}

// The centres are fractions of the window's client area. In the default window of 800x600, p is
// 0.5*800 = 400 and 0.25*600 = 150. The position far checks that infinite and huge values are
// clamped before they become integers.
constexpr char kPointerFile[] = R"(
  move_position = [{items = [
    {id = "p", center_x = 0.5, center_y = 0.25},
    {id = "far", center_x = -inf, center_y = 1e300},
    {id = "q", center_x = 0, center_y = 1},
  ]}]
  macros = [{id = "m", action = "mouse_move:move_position.q > mouse_move_click:move_position.p"}]
  cycle_groups = [{id = "g", items = ["mouse_move:move_position.p", "A"]}]
  [[action_sets]]
  buttons = [
    {source = "South", activators = [{action = "mouse_move:move_position.p"}]},
    {source = "East", activators = [
      {action = "mouse_move_click:move_position.p", click_delay = 80}]},
    {source = "West", activators = [
      {action = "mouse_move_click:move_position.p", click_delay = 0}]},
    {source = "North", activators = [{action = "macro:m"}]},
    {source = "LB", activators = [{action = "cycle_next:g"}]},
    {source = "RB", activators = [{action = "mouse_move:move_position.far"}]},
    {source = "L3", activators = [{action = "mouse_move:move_position.unknown"}]},
  ])";

TEST(PointerActions, GoToTheirPositions) {
  // The click follows its move after click_delay, where 0 stands for the usual 30 ms, and lasts 30
  // ms itself. The release of the button that started the move sends nothing.
  ExpectTimelines(
      kPointerFile,
      {
          {"on the press only", "+South 10 -South 10", "moveto(400,150)"},
          {"a click after its delay", "+East 200", "moveto(400,150) 80 +LButton 30 -LButton"},
          {"no delay means the usual one", "+West 200", "moveto(400,150) 30 +LButton 30 -LButton"},
          {"as macro steps", "+North 200", "moveto(0,600) moveto(400,150) 30 +LButton 30 -LButton"},
          {"as a cycle item", "+LB 1", "moveto(400,150)"},
          {"far outside the window", "+RB 1", "moveto(-32767,32767)"},
          {"an unknown position is the corner", "+L3 1", "moveto(0,0)"},
      });

  TimelinePlayer player(kPointerFile);
  // Odd sizes show the rounding: 400.5 becomes 401 and 150.5 becomes 151. The window's origin is
  // added after that, giving 1000+401 = 1401 and -20+151 = 131.
  player.desktop.client_size = Size{801, 602};
  player.desktop.client_origin = Point{1000, -20};
  EXPECT_EQ(player.Play("+South 1"), "moveto(1401,131)");
}

TEST(PointerActions, AFailureIsOneWarningAndNoMove) {
  using Player = TimelinePlayer;
  // Each case breaks one stage on the way from the window to a screen point: the provider, the
  // window, its client size, a size of zero and its origin. The expected warning names that stage.
  const std::pair<std::function<void(Player&)>, const char*> cases[] = {
      {[](Player& p) { p.manager().SetTargetWindowProvider(nullptr); }, "未设置目标窗口提供者"},
      {[](Player& p) { p.desktop.window_exists = false; }, "目标窗口无效"},
      {[](Player& p) { p.desktop.client_size.reset(); }, "GetClientRect 失败"},
      {[](Player& p) { p.desktop.client_size->height = 0; }, "客户区大小无效 (800x0)"},
      {[](Player& p) { p.desktop.client_origin.reset(); }, "ClientToScreen 失败"},
  };
  for (const auto& [spoil, warning] : cases) {
    Player player(kPointerFile);
    spoil(player);
    const LogCapture log(kWarn);
    EXPECT_EQ(player.Play("+South 1"), "");
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr(warning)));
  }
}

}  // namespace
}  // namespace cvn::test
