// The shipped DLL under Wine: the time from a pad's report to the key in the window, and what the
// process uses while it has nothing to do. Prints one "name<TAB>value" line for each figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "api/corvane.h"
#include "support/eventually.h"
#include "support/pads/sony_models.h"
#include "support/require.h"
#include "support/temp_file.h"
#include "support/wine/virtual_pad.h"
#include "support/wine/wine_host.h"

namespace cvn::bench {
namespace {

using namespace std::chrono_literals;
using test::Require;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using test::WineHost;

double MedianLatencyMs(WineHost& game, test::VirtualPad& pad) {
  constexpr int kEdges = 600;
  std::mt19937 random;
  std::vector<Milliseconds> latencies;
  for (int edge = 0; edge < kEdges; ++edge) {
    // So that the edges fall anywhere in the poll interval.
    std::this_thread::sleep_for(2ms + random() % 8000 * 1us);
    const bool down = edge % 2 == 0;
    const Clock::time_point reported = Clock::now();
    pad.Hold(down ? kPadSouth : 0);
    latencies.push_back(game.Await(WineHost::kGame, down ? "+W" : "-W").value().time - reported);
  }
  std::ranges::sort(latencies);
  return latencies[kEdges / 2].count();
}

double CpuPercent(WineHost& host) {
  constexpr Milliseconds kSpan = 3s;
  const std::chrono::nanoseconds before = host.CpuTime();
  std::this_thread::sleep_for(kSpan);
  return 100 * ((host.CpuTime() - before) / kSpan);
}

void Load(WineHost& host, int poll_interval) {
  const test::TempFile file("[general]\npoll_interval = " + std::to_string(poll_interval) + R"(
    [[action_sets]]
    buttons = [{ source = "South", activators = [{ action = "W" }] }])");
  Require(host.Call("CvnLoadConfig", test::WindowsPath(file.path())), "the mapping did not load");
}

void Run() {
  WineHost host;
  host.OpenWindow();
  test::VirtualPad pad(test::MakeDualShock4());
  {
    const auto ignore = [](const std::string&) {};
    const test::WineProcess bare_loop("bare_loop.exe", {}, ignore, ignore);
    std::printf("latency/bare_loop\t%g\n", MedianLatencyMs(host, pad));
  }

  Require(host.Call("CvnInit") && host.Call("CvnSetActiveDeviceByType", "PS"), "no pad");
  Load(host, 4);
  Require(host.Call("CvnSetTargetProcess", host.ProcessId()) && host.Call("CvnStart"), "no start");
  std::printf("latency/poll_4\t%g\n", MedianLatencyMs(host, pad));
  std::printf("cpu/running\t%g\n", CpuPercent(host));
  Load(host, 1);
  std::printf("latency/poll_1\t%g\n", MedianLatencyMs(host, pad));

  // With no sleep between ticks, a worker that went on ticking would take a whole processor.
  host.Call("CvnPause");
  Load(host, 0);
  std::printf("cpu/paused\t%g\n", CpuPercent(host));
  host.Call("CvnResume");
  pad.Pull();
  Require(test::Eventually([&] { return host.Call<RunState>("CvnGetState") == kCvnPaused; }),
          "the pad did not go");
  Require(test::Eventually([&] { return host.IsShown("Toast"); }), "no toast said so");
  Require(test::Eventually([&] { return !host.IsShown("Toast"); }), "the toast stayed");
  std::printf("cpu/no_pad\t%g\n", CpuPercent(host));
}

}  // namespace
}  // namespace cvn::bench

int main() { cvn::bench::Run(); }
