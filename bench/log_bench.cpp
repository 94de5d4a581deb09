#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "common/log.h"

namespace cvn::bench {
namespace {

void LogLine(benchmark::State& state, std::int32_t threshold) {
  g_log_level = threshold;
  g_log_callback = [](const char* line) { benchmark::DoNotOptimize(line); };
  const AllocationCounter allocations(state);
  for (auto _ : state) Log(kDebug, "Tag", "%s 耗时 %.2f ms", "Work", 1.5);
  g_log_callback = nullptr;
}
BENCHMARK_CAPTURE(LogLine, dropped, kLogLevelSilent);
BENCHMARK_CAPTURE(LogLine, delivered, kDebug);

}  // namespace
}  // namespace cvn::bench
