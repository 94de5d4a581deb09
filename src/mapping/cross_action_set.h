#pragma once

#include "mapping/mapping_engine.h"

namespace cvn {

// Ends all that `from` is doing and releases what it holds, but for the keys that both engines map
// alike with cross_action_set. Those stay down, and `to` releases them in due course.
void HandOverHeldKeys(MappingEngine& from, MappingEngine& to, InputSimulator& simulator);

}  // namespace cvn
