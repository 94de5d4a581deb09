#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/wine/wine_host.h"

namespace cvn::test {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::StartsWith;

constexpr char kBadLevelLine[] = "[WARN ][CvnExports] 无效的日志级别: 5（有效范围 0~4）";

class Logging : public testing::Test {
 protected:
  Logging() { RemoveFiles(); }
  ~Logging() override { RemoveFiles(); }

  void WriteSwitchFile(int value) { std::ofstream(switch_file_) << "[Corvane]\nlog=" << value; }
  void LogOneLine() { host_.Call<void>("CvnSetLogLevel", 5); }

  WineHost host_;
  const fs::path switch_file_ = fs::path(std::getenv("WINEPREFIX")) / "drive_c/zelkdebug.txt";
  const fs::path log_folder_ = WineProcess::Folder() / "log";

 private:
  void RemoveFiles() {
    fs::remove(switch_file_);
    fs::remove_all(log_folder_);
  }
};

TEST_F(Logging, LinesReachTheCallbackUntilTheyAreSilenced) {
  host_.ForwardLog();
  LogOneLine();
  EXPECT_THAT(host_.Take(WineHost::kLog), ElementsAre(kBadLevelLine));
  // Wine passes debugger output through its ANSI code page, which has no Chinese.
  EXPECT_THAT(host_.Take(WineHost::kDebugger), ElementsAre(StartsWith("[corvane] zelkdebug.txt ")));

  host_.Call<void>("CvnSetLogLevel", 4);
  LogOneLine();
  EXPECT_THAT(host_.Take(WineHost::kLog), IsEmpty());
}

TEST_F(Logging, TheSwitchFileOpensALogFileBesideTheHost) {
  WriteSwitchFile(1);
  LogOneLine();
  LogOneLine();

  EXPECT_THAT(host_.Take(WineHost::kDebugger),
              Contains("[corvane] exe_dir = " + WindowsPath(WineProcess::Folder()) + "\\\n"));
  const fs::path file = fs::directory_iterator(log_folder_)->path();
  EXPECT_THAT(file.filename(), MatchesRegex(R"(corvane_log\.[0-9]{8}_[0-9]{4}\.log)"));
  std::ostringstream content;
  content << std::ifstream(file).rdbuf();
  const std::string line = std::string("[corvane]") + kBadLevelLine + "\r\n";
  EXPECT_EQ(content.str(), line + line);
}

TEST_F(Logging, TheSwitchFileIsReadOnlyOnce) {
  WriteSwitchFile(0);
  LogOneLine();
  WriteSwitchFile(1);
  LogOneLine();

  EXPECT_THAT(host_.Take(WineHost::kDebugger), ElementsAre("[corvane] [Corvane] log = 0\n"));
  EXPECT_FALSE(fs::exists(log_folder_));
}

}  // namespace
}  // namespace cvn::test
