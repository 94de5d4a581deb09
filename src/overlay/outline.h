#pragma once

#include <optional>
#include <vector>

namespace cvn {

struct PathPoint {
  float x = 0;
  float y = 0;

  friend PathPoint operator+(PathPoint a, PathPoint b) { return {a.x + b.x, a.y + b.y}; }
  friend PathPoint operator-(PathPoint a, PathPoint b) { return {a.x - b.x, a.y - b.y}; }
  bool operator==(const PathPoint&) const = default;
};

// A straight line, or a cubic Bézier curve when it has control points.
struct PathSegment {
  struct Controls {
    PathPoint first;
    PathPoint second;
  };

  PathPoint end;
  std::optional<Controls> controls = std::nullopt;
};

struct PathFigure {
  PathPoint start;
  std::vector<PathSegment> segments = {};
  bool closed = false;
};

// A shape as plain data, from which Direct2D can make a geometry.
using Outline = std::vector<PathFigure>;

// The same figure, with each run of lines that go straight on as one line.
PathFigure MergeStraightRuns(const PathFigure& figure);

// Angles are in degrees. 0 points right, and they grow clockwise on the screen.
PathPoint PointOnCircle(PathPoint centre, float radius, float angle);

// The part of a ring that begins at `start_angle` and goes on clockwise for `sweep`.
Outline RingSector(PathPoint centre, float inner_radius, float outer_radius, float start_angle,
                   float sweep);

}  // namespace cvn
