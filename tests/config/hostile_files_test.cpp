/*
 * Loads oversized, deeply nested or malformed texts and checks that each ends in a plain error or
 * a dropped part instead of a crash, a hang or exhausted memory. Tests about nesting run the load
 * on a thread with a small stack, where unbounded recursion would overflow. Others stay just
 * inside the limits, so that tightening a limit too far is noticed as well.
 */
#include <pthread.h>

#include "config/config_reader.h"
#include "config/load.h"
#include "support/log_capture.h"

namespace cvn::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

std::string Repeat(const std::string& text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// m0 to m<count>: each but the last names the next `fan_out` times.
std::string MacroChain(int count, int fan_out) {
  // MacroChain(2, 50) makes m0 run m1 50 times and m1 run m2 50 times, so m0 taps A 2500 times.
  std::string text = "macros = [\n";
  for (int i = 0; i < count; ++i) {
    text += "{id='m" + std::to_string(i) + "',action='" +
            Repeat("macro:m" + std::to_string(i + 1) + ">", fan_out) + "'},\n";
  }
  return text + "{id='m" + std::to_string(count) + "',action='A>'}]\n";
}

constexpr char kUsesM0[] = "[[action_sets]]\nleft_trigger.activators = [{ action = 'macro:m0' }]\n";

// Loads on a thread with the stack that a Windows program gives its threads by default.
Loaded LoadOnSmallStack(const std::string& text) {
  // Holds the text by reference, which is sound because the thread is joined before this function
  // returns.
  struct Job {
    const std::string& text;
    Loaded loaded;
  } job{text, {}};
  // Captures nothing, so it converts to the function pointer that pthread_create expects; its data
  // travels through the void pointer.
  const auto run = [](void* argument) -> void* {
    Job& job = *static_cast<Job*>(argument);
    job.loaded = Load(job.text);
    return nullptr;
  };
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // 1 MiB.
  pthread_attr_setstacksize(&attributes, std::size_t{1} << 20);
  pthread_t thread;
  if (pthread_create(&thread, &attributes, run, &job) == 0) pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  return std::move(job.loaded);
}

TEST(HostileFiles, FailAsSyntaxErrors) {
  const std::string deep_key = Repeat("a.", 50'000) + "a";
  // The reasons are fragments of the message. Repeating "#\n" three million times makes 6 MB of
  // comments, so size alone is enough to be refused.
  const std::pair<std::string, const char*> cases[] = {
      {deep_key + " = 1", "Dotted key has too many parts"},
      {"[" + Repeat("'=' . ", 50'000) + "a]", "Dotted key has too many parts"},
      // Strings and a comment that would hide the key from a careless scan.
      {R"(b = { c = "\"#", d = '\', e = """x"""", f = '''"''''', g = "", )" + deep_key + " = 1 }",
       "Dotted key has too many parts"},
      {"# '''\n" + deep_key + " = 1", "Dotted key has too many parts"},
      {"a = " + Repeat("[", 50'000), "nested value depth"},
      {"a = [" + Repeat("{},", 200'000) + "]", "too many tables"},
      {Repeat("#\n", 3'000'000), "File is too large"},
      {"a = [}", "value"},
      {"[!", "expected bare key"},
      {"a = 1。", "expected digit"},
      {"é = 1", "expected keys"},
      {"a = '\xFF'", "invalid utf-8"},
  };
  for (const auto& [text, reason] : cases) {
    const Loaded loaded = LoadOnSmallStack(text);
    EXPECT_FALSE(loaded.ok);
    // Exactly four lines, so the failure isn't followed by others. Only the first 40 bytes are
    // printed, as some texts run to megabytes.
    EXPECT_THAT(loaded.lines, ElementsAre("E TOML 解析失败", StartsWith("  文件: "),
                                          StartsWith("  位置: "), HasSubstr(reason)))
        << text.substr(0, 40);
  }
}

TEST(HostileFiles, AFileWithoutEndIsNotReadToItsEnd) {
  const LogCapture log;
  MappingConfig config;
  // This device delivers zeros forever, so the call returns only if the size limit is applied
  // while reading.
  EXPECT_FALSE(ParseConfigFile("/dev/zero", config));
  EXPECT_THAT(log.lines(), Contains("  原因: File is too large"));
}

TEST(HostileFiles, TheLimitsSpareWhatOnlyLooksLikeIt) {
  // Dots within comments, strings and numbers must not count as parts of a key.
  const std::string dots = Repeat(".", 100);
  // Sixteen parts, used below for a table header and for keys nested 31 inline tables deep.
  const std::string key = Repeat("a.", 15) + "a";
  const std::string texts[] = {
      "# " + dots + "\na = '" + dots + "'\nb = \"\"\"\\\n。" + dots + "\n\"\"\"",
      "a = [" + Repeat("0.5, ", 100) + "]",
      "[" + key + "]\n" + Repeat(key + " = { ", 31) + key + " = 1" + Repeat(" }", 31),
  };
  for (const std::string& text : texts) {
    const Loaded loaded = LoadOnSmallStack("action_sets = [{}]\n" + text);
    EXPECT_TRUE(loaded.ok) << testing::PrintToString(loaded.lines);
  }
}

TEST(HostileFiles, AMacroBeyondAllReasonDoesNothing) {
  // The first chain doubles at each of 60 levels, giving 2^60 taps; the second is harmless in size
  // but 20,000 levels deep.
  for (const std::string& macros : {MacroChain(60, 2), MacroChain(20'000, 1)}) {
    const Loaded loaded = LoadOnSmallStack(macros + kUsesM0);
    // The activator stays but its action is None, so the rest of the set remains usable.
    EXPECT_EQ(Describe(loaded.bindings().left_trigger.activators), "-");
    EXPECT_THAT(loaded.lines, ElementsAre(StartsWith("W 宏嵌套过深或展开后步骤过多")));
  }
}

TEST(HostileFiles, ALongOrDeepMacroStillExpands) {
  for (const auto& [macros, taps] :
       {std::pair(MacroChain(100, 1), 1U), {MacroChain(2, 50), 2500U}}) {
    const Loaded loaded = LoadOnSmallStack(macros + kUsesM0);
    // Each tap takes three steps, so the second chain gives 7500.
    EXPECT_EQ(loaded.bindings().left_trigger.activators.at(0).action.steps.size(), 3 * taps);
    EXPECT_THAT(loaded.lines, IsEmpty());
  }
}

TEST(HostileFiles, SetsAreDroppedOnceCopiesAndExpansionsGrowTooLarge) {
  // A million bytes that each of the 200 sets would copy, about 200 MB in all.
  const std::string huge = Repeat("x", 1'000'000);
  const std::string many_sets = Repeat(
      "[[action_sets]]\ntrigger = 'cursor_visible'\nbuttons = [{ source = 'LB', activators = [{ action = 'radial_menu:r' }] }]\n",
      200);
  // Ends with two set headers, so what is appended belongs to the second set. A thousand uses of
  // m0 there would come to 7.5 million steps.
  const std::string long_macro = MacroChain(2, 50) + "[[action_sets]]\n[[action_sets]]\n";
  const std::string texts[] = {
      "macros = [{ id = 'm', action = '" + huge + "' }]\n" + many_sets,
      "cycle_groups = [{ id = 'g', items = ['A', 'B'], name = '" + huge + "' }]\n" + many_sets,
      "radial_menus = [{ id = 'r', items = [{ action = 'A' }, { action = 'B', label = '" + huge +
          "' }] }]\n" + many_sets,
      long_macro + "left_trigger.activators = [" + Repeat("{ action = 'macro:m0' },", 1000) + "]",
      // The engine would expand these.
      long_macro + "cycle_groups = [{ id = 'g', items = [" + Repeat("'macro:m0',", 1000) + "] }]",
  };
  for (const std::string& text : texts) {
    const Loaded loaded = Load(text, kError);
    EXPECT_TRUE(loaded.ok);
    // The load succeeds with fewer sets. For the texts with only two sets, the error line below is
    // the real check.
    EXPECT_LT(loaded.config.action_sets.size(), 200U);
    EXPECT_THAT(loaded.lines, Contains(R"(E 操作集 "unnamed" 解析失败)")) << text.substr(0, 40);
  }
}

}  // namespace
}  // namespace cvn::test
