#include <gtest/gtest.h>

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

// What is amiss on a player whose pad has long been neutral. Function keys are the toggles'.
std::string Leftovers(TimelinePlayer& player) {
  std::string leftovers = player.Play("250");
  if (!player.menu_labels.empty()) leftovers += " the radial menu";
  std::istringstream down(player.desktop.KeysDown());
  for (std::string key; down >> key;) {
    if (key.size() == 1 || key.front() != 'F') leftovers += " " + key;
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
