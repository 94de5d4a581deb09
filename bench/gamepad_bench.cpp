#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "allocation_counter.h"
#include "gamepad/pad_controller.h"
#include "support/fake_hidapi.h"
#include "support/pads/sony_models.h"
#include "support/pads/switch_models.h"
#include "support/thread_count.h"
#include "support/wine/unique_fd.h"

namespace cvn::bench {
namespace {

using namespace cvn::pad;
using namespace cvn::test;

// Keeps the library's progress lines out of the results.
class MutedOutput {
 public:
  MutedOutput() { Redirect(UniqueFd(open("/dev/null", O_WRONLY))); }
  ~MutedOutput() { Redirect(original_); }

 private:
  static void Redirect(const UniqueFd& file) {
    std::fflush(stdout);
    dup2(file.get(), STDOUT_FILENO);
  }

  UniqueFd original_{dup(STDOUT_FILENO)};
};

// The budget is 1 µs. The pad lies still, as that is when calibration has most to do.
void PadReport(benchmark::State& state, std::unique_ptr<PadModel> (*make)(Link)) {
  const MutedOutput muted;
  std::unique_ptr<PadModel> owned_model = make(Link::kUsb);
  PadModel& model = *owned_model;
  const FakePad pad(std::move(owned_model));
  const PadIdentity identity = *Identify(EnumerateHidDevices().at(0));
  PadController controller(0, "", identity.family);
  controller.driver().init_from_device_info(identity, OpenHidDevice(pad.path()));
  controller.driver().Initialise();
  controller.WithState([](ControllerState& settings) {
    settings.motion.auto_calibration_mode = kStillness | kSensorFusion;
    settings.gyro_space = kWorldSpace;
  });

  std::minstd_rand random;
  const auto noise = [&](float size) { return std::uniform_real_distribution(0.0F, size)(random); };
  std::vector<InputReport> reports(64);
  for (InputReport& report : reports) {
    const PadInput input = {.buttons = kPadSouth | kPadZR,
                            .left_x = noise(1),
                            .gyro = {noise(1), noise(1), noise(1)},
                            .accel = {noise(0.01F), 1 + noise(0.01F), noise(0.01F)}};
    std::ranges::copy(model.InputReport(input), report.begin());
  }

  Clock::time_point now;
  std::size_t next = 0;
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) {
      now += model.period();
      benchmark::DoNotOptimize(
          controller.parse_input_report(reports[next++ % reports.size()], now));
    }
  }
  const auto steady = [](ControllerState& end) { return end.motion.auto_calibration().steady(); };
  state.counters["steady"] = controller.WithState(steady);
}
BENCHMARK_CAPTURE(PadReport, dualshock4, MakeDualShock4);
BENCHMARK_CAPTURE(PadReport, dualsense, MakeDualSense);
BENCHMARK_CAPTURE(PadReport, pro_controller, MakeProController);

// The counters tell what all the rounds together left behind.
void PadPlugAndPull(benchmark::State& state) {
  constexpr int kWarmUpRounds = 100;  // To fill the allocator's caches, which count as in use.
  const MutedOutput muted;
  const int threads = ThreadCount();
  FakePad pad(MakeDualShock4());
  const auto round = [&] {
    PadConnectDevices();
    pad.Pull();
    while (ThreadCount() > threads) std::this_thread::yield();
    pad.TakeOutput();
    pad.Plug();
  };
  const auto heap_bytes = [] { return static_cast<double>(mallinfo2().uordblks); };

  for (int i = 0; i < kWarmUpRounds; ++i) round();
  const double bytes_before = heap_bytes();
  for (auto _ : state) round();
  const double bytes_after = heap_bytes();
  state.counters["bytes"] = bytes_after - bytes_before;
  state.counters["handles"] = OpenHidHandles();
  state.counters["threads"] = ThreadCount() - threads;
  PadDisconnectAndDisposeAll();
}
BENCHMARK(PadPlugAndPull)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cvn::bench
