// What the overlays cost. Google Benchmark is not built for Windows, so this is a plain program,
// which prints one "name<TAB>value" line for each figure.

#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/message_pump_win32.h"
#include "common/unique_handle_win32.h"
#include "mapping/display_snapshot.h"
#include "overlay/direct2d_spy.h"
#include "overlay/gamepad_overlay.h"
#include "overlay/radial_menu_overlay.h"
#include "overlay/toast_overlay.h"
#include "support/eventually.h"
#include "support/require.h"
#include "support/wine/game_window_win32.h"
#include "support/wine/process_usage.h"

namespace cvn::bench {
namespace {

using namespace std::chrono_literals;
using test::Require;
using Clock = std::chrono::steady_clock;

// The graphics driver takes some hundred frames to fill its pools.
constexpr int kWarmUpFrames = 1000;
constexpr int kFrames = 2000;

void Report(const std::string& name, double value) {
  std::printf("%s\t%.6g\n", name.c_str(), value);
  std::fflush(stdout);
}

bool CountNoticesALeak() {
  const std::int64_t before = test::MeasureProcessUsage().gdi_objects;
  const UniqueHandle<HBITMAP, DeleteObject> bitmap(CreateBitmap(1, 1, 1, 1, nullptr));
  const UniqueHandle<HDC, DeleteDC> context(CreateCompatibleDC(nullptr));
  return test::MeasureProcessUsage().gdi_objects >= before + 2;
}

double WorkingSetMiB() {
  PROCESS_MEMORY_COUNTERS memory = {};
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  return static_cast<double>(memory.WorkingSetSize) / (1 << 20);
}

void ReportResources(const std::string& moment) {
  const test::ProcessUsage usage = test::MeasureProcessUsage();
  Report(moment + "/gdi_objects", usage.gdi_objects);
  Report(moment + "/heap_kib", (usage.heap_bytes + usage.system_heap_bytes) / 1024.0);
  Report(moment + "/working_set_mib", WorkingSetMiB());
}

void MeasureFrames(const std::string& overlay, const test::Direct2DSpy& direct2d,
                   const std::function<void(int frame)>& draw) {
  const auto run = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      draw(frame);
      PumpMessages();
    }
  };
  run(kWarmUpFrames);
  ReportResources(overlay + "/before");

  const int frames_before = direct2d.frames();
  const Clock::time_point start = Clock::now();
  run(kFrames);
  const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;

  Report(overlay + "/frames", direct2d.frames() - frames_before);
  ReportResources(overlay + "/after");
  Report(overlay + "/ms_per_frame", elapsed.count() / kFrames);
}

void MeasureGamepad() {
  const test::Direct2DSpy direct2d;
  GamepadOverlay overlay;
  Require(overlay.Start(OverlayCorner::BottomRight), "no gamepad overlay");
  Require(test::Eventually([&] { return direct2d.frames() == 1; }), "no first frame");

  // Two seconds of ticks from a pad on a table, whose gyro is never quite still.
  for (int tick = 0; tick < 500; ++tick) {
    g_display_snapshot.Publish({.gyro_x = static_cast<float>(tick % 3)});
    std::this_thread::sleep_for(4ms);
  }
  Report("gamepad/idle_frames", direct2d.frames() - 1);

  // Standing in for the refresh timer leaves its 33 ms out of the figure.
  const HWND window = FindWindowW(nullptr, L"Gamepad Overlay");
  MeasureFrames("gamepad", direct2d, [&](int frame) {
    g_display_snapshot.Publish({.left_x = frame % 2 ? 1.0F : -1.0F, .right_trigger = 0.5F});
    SendMessageW(window, WM_TIMER, 1001, 0);
  });
}

void MeasureRadialMenu(HWND game) {
  const test::Direct2DSpy direct2d;
  RadialMenuOverlay overlay;
  Require(overlay.Create(), "no radial menu");
  const std::vector<RadialMenuItem> items(8, {"背包", {}});
  overlay.Show(game, items, "快捷菜单", 1.0F / 3, "center", 0.3F);
  MeasureFrames("radial_menu", direct2d,
                [&](int frame) { overlay.UpdateSelection(frame % 8, items); });
}

void MeasureToast(HWND game) {
  const test::Direct2DSpy direct2d;
  ToastOverlay overlay;
  Require(overlay.Create(), "no toast");
  MeasureFrames("toast", direct2d, [&](int) { overlay.Show(game, "已切换: 战斗", 2s); });

  const Clock::time_point start = Clock::now();
  overlay.Show(game, std::string(5000, 'x'), 2s);
  PumpMessages();
  const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
  Report("toast/ms_for_5000_characters", elapsed.count());
}

}  // namespace
}  // namespace cvn::bench

int main() {
  using namespace cvn::bench;
  Require(CountNoticesALeak(), "GDI objects cannot be counted here");
  const cvn::test::GameWindow game;
  MeasureGamepad();
  MeasureRadialMenu(game.handle());
  MeasureToast(game.handle());
}
