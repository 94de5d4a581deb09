#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

namespace cvn::test {

// Makes up mapping files and timelines from a seed. They use few buttons and keys in many roles, so
// that the features meet. No macro loops for ever.
class RandomMapping {
 public:
  // No delayed task outlives the last press by more than this.
  static constexpr int kLongestActionMs = 3000;

  explicit RandomMapping(std::uint32_t seed) : random_(seed) {}

  std::string File();
  std::string Timeline();

 private:
  using Maker = std::string (RandomMapping::*)();

  std::size_t Below(std::size_t limit) { return random_() % limit; }
  bool OneIn(std::size_t count) { return Below(count) == 0; }
  std::string Pick(std::initializer_list<const char*> choices);
  // A TOML array of so many things.
  std::string List(std::size_t least, std::size_t most, Maker make);

  std::string Button();
  std::string Scene();
  std::string InputName();
  std::string Key();
  std::string ActionText();
  std::string Macro(std::initializer_list<const char*> further_steps);
  std::string Activator();
  std::string ButtonMapping();
  std::string StickMapping();
  std::string MenuItem();
  std::string Menu();
  std::string SubLayer();
  std::string Inputs(const char* separator);
  std::string ActionSet(std::size_t index, const std::string& shared_inputs);
  std::string Event();

  std::mt19937 random_;
};

}  // namespace cvn::test
