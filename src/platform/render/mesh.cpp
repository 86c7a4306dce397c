/*
 * Empties a mesh, measures its bounding box and checks its triangle indices.
 */
#include "platform/render/mesh.hpp"

#include <algorithm>

namespace gc {

void Mesh::clear() {
  vertices.clear();
  uv.clear();
  triangles.clear();
  colors.clear();
  bounds = {};
}

// Has to be called again after vertices change. For x from -1 to 3 the centre is 1 and the half
// size 2.
void Mesh::recalculate_bounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  Vec3 lo = vertices.front(), hi = vertices.front();
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds.center = (lo + hi) * 0.5f;
  bounds.extents = (hi - lo) * 0.5f;
}

// A mesh without triangles counts as valid.
bool Mesh::valid() const {
  if (triangles.size() % 3 != 0) return false;
  int n = static_cast<int>(vertices.size());
  return std::all_of(triangles.begin(), triangles.end(), [n](int i) { return i >= 0 && i < n; });
}

}  // namespace gc
