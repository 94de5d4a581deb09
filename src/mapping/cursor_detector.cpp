/*
 * Debounces the cursor's visibility: a change counts only after three contrary readings in a row,
 * and one agreeing reading restarts the count.
 */
#include "mapping/cursor_detector.h"

#include "common/log.h"

namespace cvn {
namespace {

constexpr char kTag[] = "CursorDetector";
constexpr int kPollsToChange = 3;

}  // namespace

void CursorDetector::Poll(bool showing) {
  contrary_polls_ = showing == visible_ ? 0 : contrary_polls_ + 1;
  if (contrary_polls_ < kPollsToChange) return;
  contrary_polls_ = 0;
  visible_ = showing;
  Log(kInfo, kTag, "光标状态变化: %s", visible_ ? "可见" : "隐藏");
}

}  // namespace cvn
