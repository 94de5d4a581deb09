#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "allocation_counter.h"
#include "common/log.h"
#include "config/config_reader.h"
#include "mapping/action_set_manager.h"

namespace cvn::bench {
namespace {

// The system's own calls are no part of what is measured.
class NullBackend final : public IInputBackend {
  void KeyDown(std::uint16_t, std::uint16_t, bool) override {}
  void KeyUp(std::uint16_t, std::uint16_t, bool) override {}
  void MouseButtonDown(std::uint32_t) override {}
  void MouseButtonUp(std::uint32_t) override {}
  void MouseMove(std::int32_t, std::int32_t) override {}
  void MouseMoveAbsolute(std::int32_t, std::int32_t) override {}
  void MouseWheel(std::int32_t, bool) override {}
  const char* GetName() const override { return "Null"; }
  void BeginBatch() override {}
  void FlushBatch() override {}
};

class NullDesktop final : public IDesktop {
  std::unique_ptr<IInputBackend> CreateSendInputBackend() override {
    return std::make_unique<NullBackend>();
  }
  std::unique_ptr<IInputBackend> CreateInjectionBackend() override { return nullptr; }
  std::uint16_t ScanCodeOf(std::uint16_t vk) const override { return vk; }
  bool IsCursorVisible() const override { return false; }
  bool WindowExists(WindowHandle) const override { return false; }
  std::optional<Size> ClientSizeOf(WindowHandle) const override { return std::nullopt; }
  std::optional<Point> ToScreen(WindowHandle, Point) const override { return std::nullopt; }
};

// Costs what the real clock costs, but moves on by a poll interval each tick, so that delayed tasks
// fall due as often as they would in play.
class TickClock final : public IClock {
 public:
  std::uint64_t NowMs() const override {
    benchmark::DoNotOptimize(SteadyClock().NowMs());
    return now_ms_;
  }
  void Tick() { now_ms_ += GeneralConfig().poll_interval; }

 private:
  std::uint64_t now_ms_ = 0;
};

// Ticks on the example mapping with two pad states in turn. The first set has each of its
// sub-layers `layer_copies` times.
void Tick(benchmark::State& state, GamepadState first, GamepadState second, int layer_copies = 1) {
  g_log_level = kLogLevelSilent;
  MappingConfig config;
  if (!ParseConfigFile(CVN_EXAMPLE_MAPPING, config)) {
    state.SkipWithError("The example mapping does not load");
    return;
  }
  std::vector<SubLayerConfig>& layers = config.action_sets.front().bindings.sub_layers;
  const std::vector<SubLayerConfig> originals = layers;
  for (int i = 1; i < layer_copies; ++i)
    layers.insert(layers.end(), originals.begin(), originals.end());

  std::vector<std::string> scene_names;
  for (const GameNotifyScene& scene : config.scenes) scene_names.push_back(scene.name);
  const SceneTable scenes(scene_names);
  NullDesktop desktop;
  TickClock clock;
  ActionSetManager manager(desktop, clock);
  manager.simulator().Initialize();
  manager.SetSceneTable(&scenes);
  manager.Build(config);
  manager.Update(second);

  const AllocationCounter allocations(state);
  for (auto _ : state) {
    clock.Tick();
    manager.Update(first);
    std::swap(first, second);
  }
}

// Running, aiming and looking around.
constexpr GamepadState kBusy = {.left_y = 1, .right_x = 0.6F, .right_y = 0.3F, .left_trigger = 1};

BENCHMARK_CAPTURE(Tick, neutral, {}, {});
BENCHMARK_CAPTURE(Tick, held, kBusy, kBusy);
BENCHMARK_CAPTURE(Tick, held_with_200_inactive_layers, kBusy, kBusy, 100);
BENCHMARK_CAPTURE(Tick, edge_of_a_key, {.buttons = GamepadButton::South}, {});
BENCHMARK_CAPTURE(Tick, edge_of_a_tap, {.buttons = GamepadButton::East}, {});
BENCHMARK_CAPTURE(Tick, edge_of_a_macro, {.buttons = GamepadButton::North}, {});
BENCHMARK_CAPTURE(Tick, edge_of_a_layer, {.buttons = GamepadButton::DPadDown}, {});

}  // namespace
}  // namespace cvn::bench
