#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "mapping/random_mapping.h"
#include "mapping/timeline.h"

namespace cvn::test {
namespace {

constexpr int kTimelinesPerFile = 4;

std::uint64_t Setting(const char* variable, std::uint64_t usual) {
  const char* text = std::getenv(variable);
  return text ? std::stoull(text) : usual;
}

// Which item a cycle action holds is the executor's secret, so that one may hold any key.
bool MayHold(const Action& action, const std::string& key) {
  if (action.type == ActionType::CycleNext || action.type == ActionType::CyclePrev) return true;
  return action.name == key || std::ranges::count(action.steps, key, &MacroStep::text) != 0;
}

// A latch outlasts its layer, but not its action set.
bool IsLatched(const MappingEngine& engine, const std::string& key) {
  const auto latches = [&](const ActivatorEntry& entry) {
    return entry.config.toggle && entry.activator->IsOn() && MayHold(entry.config.action, key);
  };
  for (const SubLayerRuntime& layer : engine.layers()) {
    for (const auto& source : layer.sources) {
      if (std::ranges::any_of(source->entries(), latches)) return true;
    }
  }
  return false;
}

// What is amiss on a player whose pad has long been neutral.
std::string Leftovers(TimelinePlayer& player) {
  std::string leftovers = player.Play("250");
  if (!player.menu_labels.empty()) leftovers += " the radial menu";
  const MappingEngine* engine = player.manager().active_engine();
  std::istringstream down(player.desktop.KeysDown());
  for (std::string key; down >> key;) {
    if (!engine || !IsLatched(*engine, key)) leftovers += " " + key;
  }
  return leftovers;
}

// CVN_RANDOM_TICKS in the environment makes the search longer, and CVN_RANDOM_SEED starts it
// elsewhere. A failure prints a file and a timeline that a TimelinePlayer can replay.
TEST(StuckKeys, NothingIsLeftOnceThePadIsNeutral) {
  const std::string settle = " neutral poll(25) " + std::to_string(RandomMapping::kLongestActionMs);
  const std::uint64_t wanted_ticks = Setting("CVN_RANDOM_TICKS", 200'000);
  std::uint64_t ticks = 0;
  for (std::uint32_t seed = Setting("CVN_RANDOM_SEED", 1); ticks < wanted_ticks; ++seed) {
    RandomMapping random(seed);
    const std::string file = random.File();
    TimelinePlayer player(file);
    std::string played;
    for (int i = 0; i < kTimelinesPerFile; ++i) {
      const std::string timeline = random.Timeline() + settle;
      player.Play(timeline);
      played += timeline + " 250\n";
      ASSERT_EQ(Leftovers(player), "") << "Seed " << seed << "\n\n" << file << "\n" << played;
    }
    ticks += player.ticks();
  }
}

}  // namespace
}  // namespace cvn::test
