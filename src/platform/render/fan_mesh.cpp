/*
 * Builds a triangle fan, the apex first and then its arc, and lets a component do so once at start
 * for its object's MeshRenderer.
 */
#include "platform/render/fan_mesh.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace gc {
namespace {
constexpr double kMaxFanRays = 1024;  // a smooth cone needs a few dozen; each ray is a vertex
}  // namespace

GC_REGISTER_COMPONENT_AS(FanMesh, "FanMesh");

void build_fan(Mesh& mesh, Vec2 apex, float start_angle, float fov, float distance, int rays) {
  mesh.clear();
  // At least one ray, as rays is a divisor below.
  rays = std::max(1, rays);
  mesh.vertices.push_back(Vec3{apex});
  mesh.uv.push_back({0.5f, 1});
  for (int i = 0; i <= rays; ++i) {
    float angle = start_angle - fov * i / rays;
    mesh.vertices.push_back(Vec3{apex + direction_of(angle) * distance});
    mesh.uv.push_back({static_cast<float>(i) / rays, 0});
    // With rays = 2 the triangles are (0, 1, 2) and (0, 2, 3); the first arc point has no earlier
    // one to join.
    if (i > 0) mesh.triangles.insert(mesh.triangles.end(), {0, i, i + 1});
  }
  mesh.recalculate_bounds();
}

void FanMesh::reflect(Fields<FanMesh>& f) {
  GC_FIELD(f, direction);
  GC_FIELD(f, fov);
  GC_FIELD(f, distance);
  GC_FIELD(f, rays, {1, kMaxFanRays});
}

void FanMesh::on_start() {
  // The arc runs clockwise, so it starts half the angle ahead: direction 0 and fov 90 span 45 to
  // -45.
  if (auto* r = get_component<MeshRenderer>()) build_fan(r->mesh(), {0, 0}, direction + fov / 2, fov, distance, rays);
}

}  // namespace gc
