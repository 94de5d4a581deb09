/*
 * Builds and simplifies shapes as plain points, lines and cubic curves, without touching Direct2D.
 * RingSector joins two arcs with two straight edges, and AddArc makes those arcs from short curves
 * whose ends come from PointOnCircle. MergeStraightRuns is separate and works on any figure.
 */
#include "overlay/outline.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace cvn {
namespace {

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

bool GoesStraightOn(PathPoint from, PathPoint via, PathPoint to) {
  const PathPoint in = via - from;
  const PathPoint out = to - via;
  // A zero cross product means the two lines are parallel, and a positive dot product that they
  // point the same way. A line that doubles back or has no length is therefore kept. The
  // comparison is exact, without a tolerance.
  return in.x * out.y == in.y * out.x && in.x * out.x + in.y * out.y > 0;
}

// Direct2D has arcs of its own, but Wine draws them straight, and a full turn comes out empty. The
// curves are short because Wine also flattens each cubic one to a quadratic.
void AddArc(PathFigure& figure, PathPoint centre, float radius, float start_angle, float sweep) {
  constexpr float kMaxCurveSweep = 30;
  // Rounds up so that no curve exceeds the limit: a sweep of 45 becomes two curves of 22.5.
  const int curves = static_cast<int>(std::ceil(std::abs(sweep) / kMaxCurveSweep));
  // The step keeps the sign of the sweep. For an anticlockwise arc reach is negative too, which
  // turns both control points round to the correct side.
  const float step = sweep / static_cast<float>(curves);
  // How far along the tangents the control points lie.
  const float reach = radius * 4 / 3 * std::tan(Radians(step) / 4);

  for (int i = 0; i < curves; ++i) {
    const float from = start_angle + step * static_cast<float>(i);
    const float to = from + step;
    const PathPoint start = PointOnCircle(centre, radius, from);
    const PathPoint end = PointOnCircle(centre, radius, to);
    figure.segments.push_back(
        {end, {{PointOnCircle(start, reach, from + 90), PointOnCircle(end, reach, to - 90)}}});
  }
}

}  // namespace

PathFigure MergeStraightRuns(const PathFigure& figure) {
  PathFigure merged = {.start = figure.start, .closed = figure.closed};
  std::vector<PathSegment>& kept = merged.segments;
  for (const PathSegment& next : figure.segments) {
    if (!kept.empty() && !kept.back().controls && !next.controls) {
      // The last kept line begins where the segment before it ends, or at the figure's start.
      // Dropping that line lets the next one run from the same point, so a run of any length
      // shrinks step by step.
      const PathPoint from = kept.size() > 1 ? kept[kept.size() - 2].end : figure.start;
      if (GoesStraightOn(from, kept.back().end, next.end)) kept.pop_back();
    }
    kept.push_back(next);
  }
  return merged;
}

PathPoint PointOnCircle(PathPoint centre, float radius, float angle) {
  return centre + PathPoint{radius * std::cos(Radians(angle)), radius * std::sin(Radians(angle))};
}

Outline RingSector(PathPoint centre, float inner_radius, float outer_radius, float start_angle,
                   float sweep) {
  const float end_angle = start_angle + sweep;
  PathFigure figure = {.start = PointOnCircle(centre, inner_radius, start_angle), .closed = true};
  figure.segments.push_back({PointOnCircle(centre, outer_radius, start_angle)});
  AddArc(figure, centre, outer_radius, start_angle, sweep);
  figure.segments.push_back({PointOnCircle(centre, inner_radius, end_angle)});
  // Runs back along the inner circle, hence the negated sweep, and ends where the figure started.
  AddArc(figure, centre, inner_radius, end_angle, -sweep);
  return {std::move(figure)};
}

}  // namespace cvn
