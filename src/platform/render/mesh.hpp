#pragma once
// Mesh: triangles built at run time (vision cones, effect batches). Vertices are in the
// owning object's local space; texture coordinates run 0..1 over the material's sprite frame
// (v downward, as in the art); colours, when there is one per vertex, tint each vertex.
#include <vector>

#include "platform/core/math.hpp"

namespace gc {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half sizes
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
};

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<int> triangles;  // three vertex indices per triangle
  std::vector<Color> colors;   // empty, or one per vertex
  Bounds bounds;

  void clear();
  void recalculate_bounds();
  // Triangles whose three indices are in range; the renderer draws only these.
  bool valid() const;
};

}  // namespace gc
