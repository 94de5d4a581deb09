// Usage: demo SCREENSHOT.png
// Plays a short scene on a virtual pad while the example host maps it with the example mapping, and
// prints each move beside what the game's window received. Fails if that is not what the mapping
// promises.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/eventually.h"
#include "support/pads/sony_models.h"
#include "support/require.h"
#include "support/wine/virtual_pad.h"
#include "support/wine/wine_host.h"

namespace cvn::test {
namespace {

using namespace std::chrono_literals;

// The game is a process of its own. It has the DLL loaded, as every WineHost does, but never calls
// it.
class Stage {
 public:
  Stage() {
    Require(Eventually([&] { return game_.IsShown("Gamepad Overlay"); }), "the host did not start");
    AwaitHostLine("已按 ID 切换活跃设备");
    game_.Take(WineHost::kGame);
  }

  // Gives the pad a pose, by default for as long as a player's quick press lasts.
  void Pose(const PadInput& input, std::chrono::milliseconds duration = 120ms) {
    pad_.Set(input);
    std::this_thread::sleep_for(duration);
  }

  // The same until the game has received `answer`.
  void Pose(const PadInput& input, const std::string& answer) {
    pad_.Set(input);
    Require(Eventually([&] { return Received().find(answer) != std::string::npos; }),
            "the game never got " + answer);
  }

  // Prints a move once the game has received all that matches `expected`.
  void Report(const char* move, const std::string& expected) {
    const std::regex pattern(expected);
    const bool matched = Eventually([&] { return std::regex_match(Received(), pattern); });
    std::printf("%-58s %s\n", move, received_.empty() ? "(nothing)" : received_.c_str());
    Require(matched, "expected " + expected);
    received_.clear();
  }

  void AwaitHostLine(const std::string& part) {
    const auto logged = [&] {
      const std::lock_guard lock(mutex_);
      return host_log_.find(part) != std::string::npos;
    };
    Require(Eventually(logged), "the host never logged " + part);
  }

  void AwaitOverlay(const std::string& title) {
    Require(Eventually([&] { return game_.IsShown(title); }), title + " did not appear");
  }

  // The host follows its game out.
  void Finish() {
    Require(game_.KeysDown().empty(), "a key is still down");
    game_.CloseWindow();
    Require(host_.Finish() == 0, "the host did not exit cleanly");
  }

 private:
  const std::string& Received() {
    for (const std::string& input : game_.Take(WineHost::kGame)) {
      received_ += (received_.empty() ? "" : " ") + input;
    }
    return received_;
  }

  std::vector<std::string> OpenGame() {
    game_.OpenWindow();
    return {WindowsPath(CVN_EXAMPLE_MAPPING), std::to_string(game_.ProcessId())};
  }

  WineHost game_;
  std::string received_;  // Since the last report.
  VirtualPad pad_{MakeDualShock4()};
  std::mutex mutex_;  // Guards the log.
  std::string host_log_;
  WineProcess host_{"host.exe", OpenGame(), [](const std::string&) {},
                    [this](const std::string& line) {
                      const std::lock_guard lock(mutex_);
                      host_log_ += line + '\n';
                    }};
};

void Play(const std::string& screenshot) {
  Stage stage;
  std::printf("%-58s %s\n\n", "The player", "The game's window");

  stage.Pose({.left_y = 1}, "+W");
  stage.Pose({.left_x = 0.8F, .left_y = 0.8F}, "+D");
  stage.Pose({.left_x = 1}, "-W");
  stage.Pose({});
  stage.Report("walks ahead and bears right with the left stick", R"(\+W \+D -W -D)");

  stage.Pose({.buttons = kPadEast});
  stage.Pose({});
  stage.Report("taps Circle to dodge", R"(\+V -V)");

  stage.Pose({.buttons = kPadEast}, "+LShift");
  stage.Pose({});
  stage.Report("holds Circle to sprint", R"(\+LShift -LShift)");

  stage.Pose({.buttons = kPadR});
  stage.Pose({.buttons = kPadR | kPadWest}, "+G");
  stage.Pose({});
  stage.Report("presses the chord R1 + Square for a grenade", R"(\+G -G)");

  stage.Pose({.buttons = kPadNorth}, "+Q");
  // On a busy machine the macro outlasts its pulse, whose end then releases a key once more.
  stage.Pose({}, 1s);
  stage.Report("taps Triangle for a macro of three skills", R"(\+Q( -Q)+ \+E( -E)+ \+R( -R)+)");

  stage.Pose({.buttons = kPadL});
  stage.AwaitOverlay("RadialMenu");
  stage.Pose({.buttons = kPadL, .right_x = 0.85F, .right_y = 0.5F}, 1s);
  stage.Pose({.buttons = kPadL}, "+B");
  stage.Pose({});
  stage.Report("holds L1 for the radial menu and picks the backpack", R"(\+B -B)");

  stage.Pose({.buttons = kPadMinus});
  stage.AwaitHostLine("\"战斗\" → \"菜单\"");
  stage.Pose({});
  stage.Pose({.buttons = kPadSouth}, "+LButton");
  stage.Pose({});
  stage.Report("holds Share to switch to the menu set, and presses Cross", R"(\+LButton -LButton)");

  // Back again, and into the radial menu while the toast is still up.
  stage.Pose({.buttons = kPadMinus});
  stage.AwaitHostLine("\"菜单\" → \"战斗\"");
  stage.Pose({.buttons = kPadL});
  stage.AwaitOverlay("RadialMenu");
  stage.Pose({.buttons = kPadL, .right_x = 0.85F, .right_y = 0.5F}, 500ms);
  setenv("SCREENSHOT", screenshot.c_str(), 1);
  Require(std::system("import -window root \"$SCREENSHOT\"") == 0, "no screenshot");
  stage.Pose({});
  stage.Report("switches back, opens the radial menu and lets it go", "");

  stage.Finish();
  std::printf("\nThe overlays are in %s\n", screenshot.c_str());
}

}  // namespace
}  // namespace cvn::test

int main(int argc, char** argv) {
  try {
    cvn::test::Require(argc == 2, "usage: demo SCREENSHOT.png");
    cvn::test::Play(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "demo: %s\n", error.what());
    return 1;
  }
}
