#include "overlay/outline.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "overlay/svg_path.h"

namespace cvn::test {
namespace {

// As path data of absolute commands.
std::string Describe(const Outline& outline) {
  std::ostringstream text;
  const auto put = [&](char lead, PathPoint point) { text << lead << point.x << ',' << point.y; };
  for (const PathFigure& figure : outline) {
    put('M', figure.start);
    for (const auto& [end, controls] : figure.segments) {
      if (controls) {
        put('C', controls->first);
        put(' ', controls->second);
      }
      put(controls ? ' ' : 'L', end);
    }
    if (figure.closed) text << 'Z';
  }
  return text.str();
}

TEST(SvgPath, ReadsEveryCommand) {
  const struct {
    const char* data;
    const char* expected;
  } kCases[] = {
      {" \t\r\n", ""},
      {"M0,0 L10,0 Z", "M0,0L10,0Z"},
      {"M 0 0 10 0", "M0,0M10,0"},
      {"m1 2 l3 4 1 1", "M1,2L4,6L5,7"},
      {"M1 2 H5 V6 h1 v-1", "M1,2L5,2L5,6L6,6L6,5"},
      {"M1 1 C2 3 4 5 6 7 c1 1 2 2 3 3", "M1,1C2,3 4,5 6,7C7,8 8,9 9,10"},
      {"M1 1 A5 5 0 1 0 8 9 a5 5 0 1 0 1 1", "M1,1L8,9L9,10"},
      {"M1 1 L5 5 z m1 0", "M1,1L5,5ZM2,1"},
      {"M1 1 q2 3 4 5", "M1,1L2,3L4,5"},
      {"M+1-2L.5.25 1e1-1E-1", "M1,-2L0.5,0.25L10,-0.1"},
  };
  for (const auto& row : kCases) {
    const std::optional<Outline> outline = ParseSvgPath(row.data);
    EXPECT_EQ(outline ? Describe(*outline) : "failed", row.expected) << row.data;
  }
}

TEST(SvgPath, RefusesWhatCannotBeDrawn) {
  for (const char* data : {"M1", "M1 1 C1 2 3 4", "M1 -", "M. 1", "M1 1 #", "L1 1", "M1 1 Z 2 2"}) {
    EXPECT_FALSE(ParseSvgPath(data)) << data;
  }
}

TEST(Outline, OnlyLinesThatGoStraightOnAreMerged) {
  const auto outline = ParseSvgPath("M0 0 H1 H2 H4 H3 V1 V2 C3 3 3 4 3 5 V6 Z");
  ASSERT_TRUE(outline);
  EXPECT_EQ(Describe({MergeStraightRuns(outline->front())}), "M0,0L4,0L3,0L3,2C3,3 3,4 3,5L3,6Z");
}

}  // namespace
}  // namespace cvn::test
