/*
 * Steps a group's place forwards or backwards and returns the item there; an empty group returns
 * one shared default action.
 */
#include "input/cycle_group.h"

namespace cvn {
namespace {

const Action& NoAction() {
  static const Action none;
  return none;
}

}  // namespace

const Action& CycleGroupState::Next() {
  if (items.empty()) return NoAction();
  const std::size_t last = items.size() - 1;
  if (!started || (wrap && index == last)) {
    index = 0;
  } else if (index < last) {
    // Without wrap, three items give 0, 1, 2 and then 2 again.
    ++index;
  }
  started = true;
  return items[index];
}

const Action& CycleGroupState::Prev() {
  if (items.empty()) return NoAction();
  if (!started || (wrap && index == 0)) {
    index = items.size() - 1;
  } else if (index > 0) {
    --index;
  }
  started = true;
  return items[index];
}

void CycleGroupState::Rewind() {
  index = 0;
  started = false;
}

}  // namespace cvn
