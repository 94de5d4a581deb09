/*
 * Feeds tables of texts to ParseAction and ParseMacroSequence, and compares a short description of
 * each result together with the lines it logged. All the tests share one macro table, whose
 * entries include a single key, an empty sequence and two kinds of cycle. In a description, `+A 50
 * -A` is a press, a delay of 50 ms and a release.
 */
#include "config/action_parser.h"

#include "config/load.h"
#include "support/log_capture.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;

// `self` refers to itself directly, `ping` and `pong` to each other. `hollow` has a separator but
// no step.
const MacroTable kMacros = {
    {"ab", "A > B"},
    {"single", "Q"},
    {"hollow", ">"},
    {"self", "A_down > macro:self > A_up"},
    {"ping", "delay(1) > macro:pong"},
    {"pong", "delay(2) > macro:ping"},
};

// A case without `lines` demands that nothing is logged at warning level or above.
struct Case {
  const char* text;
  const char* result;
  Lines lines = {};
};

std::string UnknownKey(const std::string& name) {
  return "W 未识别的按键名称 \"" + name + "\"，将不映射";
}

const std::string kSingleKey =
    R"(W 宏序列不支持单键 "Q"，请直接使用 action = "Q" 或使用 ">" 分隔多个步骤)";

// Prefixes match in any case, but macro names only exactly: `MACRO: ab` finds its macro and
// `macro:AB` does not. A cycle costs only the step that closes it: `macro:ping` gives delay 1,
// enters `pong` for delay 2, and skips the way back to `ping`, leaving `macro[1 2]`.
TEST(ActionParser, ActionTexts) {
  const Case cases[] = {
      {"", "-"},
      {" NONE ", "-"},
      {"  space  ", "Space"},
      {"rbutton", "mouse8/16"},
      {"WheelUp", "wheel120"},
      {"WheelLeft", "hwheel-120"},
      {"Cycle_Next: Guns", "next:Guns"},
      {"cycle_prev:", "prev:"},
      {"radial_menu:a>b", "menu:a>b"},
      {"move_position.P", "move:P"},
      {"mouse_move_click: move_position. P", "click:P"},
      {"mouse_move_click:mouse_move:move_position.P", "move:P"},
      {"mouse_move_click:W", "W"},
      {"mouse_move: ", "-", {UnknownKey("mouse_move:")}},
      {"MACRO: ab", "macro[+A 50 -A +B 50 -B]"},
      {"macro:AB", "-", {R"(W 未找到预定义宏 "AB")"}},
      {"macro:single", "-", {kSingleKey}},
      {"macro:hollow", "macro[]"},
      {"A > B",
       "-",
       {R"(E 不允许在 action 中直接写内联宏序列 "A > B"，请在 [macros] 中定义后通过 "macro:名称" 引用)"}},
      {"macro:self", "macro[+A -A]", {R"(W 宏 "self" 存在循环引用，跳过该步骤)"}},
      {"macro:ping", "macro[1 2]", {R"(W 宏 "ping" 存在循环引用，跳过该步骤)"}},
  };
  LogCapture log(kWarn);
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ParseAction(c.text, kMacros)), c.result) << c.text;
    // Take empties the capture, so each case is judged by its own lines alone.
    EXPECT_EQ(Shorten(log.Take()), c.lines) << c.text;
  }
}

// Empty steps between separators vanish without a warning. A key without `_down` or `_up` becomes
// press, 50 ms, release, while a wheel or `none` step with such a suffix gives nothing. Delays
// read the leading number: `+7ms` gives 7, `x` gives 0, and 4294967297 is held at 2147483647
// rather than wrapping to 1. A delay without its closing bracket is dropped.
TEST(ActionParser, MacroTexts) {
  const Case cases[] = {
      {"> lctrl_DOWN >> LCtrl_up >", "macro[+LCtrl -LCtrl]"},
      {"LButton_down > MButton_up > rbutton", "macro[+mouse2 -mouse64 +mouse8 50 -mouse16]"},
      {"WheelDown > WheelRight > WheelUp_down > none_up", "macro[wheel-120 hwheel120]"},
      {"DELAY( 20 ) > delay(x) > delay(-5) > delay(+7ms)x > delay(100", "macro[20 0 -5 7]"},
      {"delay(4294967297) > delay(-99999999999999999999999)", "macro[2147483647 -2147483648]"},
      {"mouse_move:move_position.a > Mouse_Move_Click:move_position. B", "macro[move:a click:B]"},
      {"cycle_next: g > cycle_prev:h", "macro[next:g prev:h]"},
      {"macro:ab > macro:ab", "macro[+A 50 -A +B 50 -B +A 50 -A +B 50 -B]"},
      {"mouse_move:move_position.jump_up > mouse_move: move_position.a",
       "macro[]",
       {UnknownKey("mouse_move:move_position.jump"), UnknownKey("mouse_move: move_position.a")}},
      {"mouse_move:move_position. > mouse_move_click:move_position. > cycle_next: > cycle_prev:",
       "macro[]",
       {R"(W 宏步骤 mouse_move 缺少预设位置引用: "mouse_move:move_position.")",
        R"(W 宏步骤 mouse_move_click 缺少预设位置引用: "mouse_move_click:move_position.")",
        R"(W 宏步骤 cycle_next 缺少循环组名称: "cycle_next:")",
        R"(W 宏步骤 cycle_prev 缺少循环组名称: "cycle_prev:")"}},
      {"A_down > macro:gone > macro:single > macro:hollow",
       "macro[+A]",
       {R"(W 宏步骤引用的宏 "gone" 未在 [macros] 中定义)", kSingleKey,
        R"(W 嵌套宏 "single" 解析失败或为空)", R"(W 嵌套宏 "hollow" 解析失败或为空)"}},
  };
  // The threshold keeps out the debug summaries that each expansion writes.
  LogCapture log(kWarn);
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ParseMacroSequence(c.text, kMacros)), c.result) << c.text;
    EXPECT_EQ(Shorten(log.Take()), c.lines) << c.text;
  }
}

// A key's name is replaced by its standard form, while a mouse button keeps the spelling it was
// given. The raw text loses only its outer blanks.
TEST(ActionParser, KeepsTheTextsForDisplay) {
  EXPECT_EQ(ParseAction(" esc ", kMacros).name, "Escape");
  EXPECT_EQ(ParseAction(" lbutton ", kMacros).name, "lbutton");
  EXPECT_EQ(ParseAction(" mouse_move: Macro:ab ", kMacros).raw, "mouse_move: Macro:ab");
}

// The nested macro is expanded while the outer one is still being read, so its summary comes
// first. Its six steps count in the outer total: 1 + 6 + 1 = 8.
TEST(ActionParser, SummarisesEachExpansion) {
  const LogCapture log;
  ParseMacroSequence("lbutton_down > macro:ab > WheelUp", kMacros);
  EXPECT_THAT(
      Shorten(log.lines()),
      ElementsAre(
          R"(D 宏展开结果 "A > B" (6步): A↓ → delay(50ms) → A↑ → B↓ → delay(50ms) → B↑)",
          R"(D 宏步骤展开嵌套宏 "ab" (6 步))",
          R"(D 宏展开结果 "lbutton_down > macro:ab > WheelUp" (8步): lbutton↓ → A↓ → delay(50ms) → A↑ → B↓ → delay(50ms) → B↑ → scroll(120))"));
}

}  // namespace
}  // namespace cvn::test
