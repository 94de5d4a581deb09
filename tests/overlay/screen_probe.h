#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>

#include "overlay/layout.h"

namespace cvn {
void PrintTo(const PixelRect& rect, std::ostream* out);
}  // namespace cvn

// Reads back what the user would see.
namespace cvn::test {

// Null when there is no such window.
HWND WindowOfClass(const wchar_t* class_name);
PixelRect BoundsOf(HWND window);

// `top`, with an alpha from 0 to 1, laid over `bottom`.
COLORREF Blend(COLORREF top, double alpha, COLORREF bottom);

// Both pump messages while they wait for the screen to catch up.
testing::AssertionResult ShowsColour(int x, int y, COLORREF expected);
// Light pixels, and more of them than an edge or a line would account for.
testing::AssertionResult ShowsText(const PixelRect& area);

}  // namespace cvn::test
