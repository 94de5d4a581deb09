#pragma once

#include "common/target_window.h"
#include "input/desktop.h"
#include "input/input_simulator.h"

namespace cvn {

// Puts the pointer on points of the target window.
class TargetPointer {
 public:
  TargetPointer(const IDesktop& desktop, InputSimulator& simulator)
      : desktop_(desktop), simulator_(simulator) {}

  void SetTargetWindowProvider(const ITargetWindowProvider* provider) {
    window_provider_ = provider;
  }

  // Both run from 0 to 1 across the client area. A failure is logged and moves nothing.
  void MouseMoveTo(double x, double y) const;

 private:
  const IDesktop& desktop_;
  InputSimulator& simulator_;
  const ITargetWindowProvider* window_provider_ = nullptr;
};

}  // namespace cvn
