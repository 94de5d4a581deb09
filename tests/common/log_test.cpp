/*
 * Checks which levels the logger lets through, where it cuts long text, and that a scoped timer
 * writes its line on leaving its scope. LogCapture collects the lines, and Take hands over those
 * written since the last Take.
 */
#include "common/log.h"

#include <gmock/gmock.h>

#include <string>

#include "common/scoped_timer.h"
#include "support/log_capture.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

// The levels -1 and 4 lie just outside the four real ones, and no threshold below lets them
// through.
void LogAtEveryLevel() {
  for (const int level : {-1, 0, 1, 2, 3, 4}) Log(static_cast<LogLevel>(level), "Tag", "%d", level);
}

TEST(Log, PassesTheLevelsFromTheThresholdUp) {
  LogCapture log(kLogLevelUnset);
  LogAtEveryLevel();
  EXPECT_THAT(log.Take(),
              ElementsAre("[DEBUG][Tag] 0", "[INFO ][Tag] 1", "[WARN ][Tag] 2", "[ERROR][Tag] 3"));

  g_log_level = kWarn;
  LogAtEveryLevel();
  LogUntagged(kInfo, "dropped");
  // The percent sign in the argument has to come out as it is: the finished text must not be
  // formatted again.
  LogUntagged(kError, "  文件: %s", "100%s");
  EXPECT_THAT(log.Take(), ElementsAre("[WARN ][Tag] 2", "[ERROR][Tag] 3", "  文件: 100%s"));

  g_log_level = kLogLevelSilent;
  LogAtEveryLevel();
  EXPECT_THAT(log.Take(), IsEmpty());
}

TEST(Log, CutsLongMessagesAndLines) {
  LogCapture log;
  const std::string text(2000, 'x');
  Log(kInfo, "Tag", "%s", text.c_str());
  Log(kInfo, text.c_str(), "message");
  // The message is cut to 1023 characters before the prefix is added. The whole line is cut at
  // 1199, which here loses the bracket and the message.
  EXPECT_THAT(log.Take(), ElementsAre("[INFO ][Tag] " + text.substr(0, 1023),
                                      ("[INFO ][" + text).substr(0, 1199)));
}

TEST(ScopedTimer, LogsWhenItsScopeEnds) {
  LogCapture log;
  {
    const ScopedTimer timer("Tag", "Work");
    EXPECT_THAT(log.lines(), IsEmpty());
  }
  EXPECT_THAT(log.lines(),
              ElementsAre(MatchesRegex(R"(\[DEBUG\]\[Tag\] Work 耗时 [0-9]+\.[0-9]{2} ms)")));
}

}  // namespace
}  // namespace cvn::test
