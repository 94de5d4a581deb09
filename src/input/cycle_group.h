#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "config/action.h"

namespace cvn {

// A list of actions and a place in it. The first step forwards gives the first item and the first
// step backwards the last. A group without items gives an action that does nothing.
struct CycleGroupState {
  const Action& Next();
  const Action& Prev();
  void Rewind();

  std::vector<Action> items;
  bool wrap = true;  // Without it the group stops at its ends.
  std::size_t index = 0;
  bool started = false;
};

// By id.
using CycleGroups = std::map<std::string, CycleGroupState>;

}  // namespace cvn
