#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/log.h"
#include "config/config_reader.h"
#include "config/toml_library.h"
#include "support/temp_file.h"

namespace cvn::bench {
namespace {

// The example, with its action sets written `copies` times.
std::string ExampleMapping(std::int64_t copies) {
  std::ifstream file(CVN_EXAMPLE_MAPPING, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(file), {});
  const std::string sets = text.substr(text.find("[[action_sets]]"));
  for (std::int64_t i = 1; i < copies; ++i) text += sets;
  return text;
}

// What LoadMapping is measured against.
void ParseBareToml(benchmark::State& state) {
  const test::TempFile file(ExampleMapping(state.range(0)));
  const std::string path = file.path();
  for (auto _ : state) benchmark::DoNotOptimize(toml::parse_file(path));
}
BENCHMARK(ParseBareToml)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void LoadMapping(benchmark::State& state) {
  g_log_level = kLogLevelSilent;
  const test::TempFile file(ExampleMapping(state.range(0)));
  const std::string path = file.path();
  for (auto _ : state) {
    MappingConfig config;
    if (!ParseConfigFile(path, config)) state.SkipWithError("the mapping did not load");
  }
}
BENCHMARK(LoadMapping)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cvn::bench
