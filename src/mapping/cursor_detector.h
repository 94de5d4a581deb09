#pragma once

namespace cvn {

// Tells whether the mouse cursor shows, and ignores the flicker with which games change it.
class CursorDetector {
 public:
  // Takes one reading.
  void Poll(bool showing);
  bool visible() const { return visible_; }

 private:
  bool visible_ = false;
  int contrary_polls_ = 0;  // In a row.
};

}  // namespace cvn
