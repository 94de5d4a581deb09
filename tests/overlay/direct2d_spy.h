#pragma once

#include <windows.h>

namespace cvn::test {

// Counts the frames that any overlay draws, and makes Direct2D fail on request, by standing in its
// method tables for as long as it lives. One at a time, and it must outlive the overlays.
class Direct2DSpy {
 public:
  Direct2DSpy();
  Direct2DSpy(const Direct2DSpy&) = delete;
  Direct2DSpy& operator=(const Direct2DSpy&) = delete;
  ~Direct2DSpy();

  int frames() const;
  int targets_made() const;

  // The next frame ends with this result.
  void FailNextFrame(HRESULT result);
  // While on, making a render target fails with E_OUTOFMEMORY.
  void RefuseTargets(bool refuse);
};

}  // namespace cvn::test
