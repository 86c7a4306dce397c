/*
 * Rebuilds a triangle fan from raycasts after each frame. The setters for apex, aim and range only
 * store values, which the next on_after_frame turns into directions, hits and world-space
 * vertices. The renderer is handed the mesh once, at start, and the same mesh is refilled from
 * then on.
 */
#include "enemies/FieldOfView.hpp"

#include "platform/physics/physics.hpp"
#include "platform/render/mesh_renderer.hpp"

GC_REGISTER_COMPONENT(FieldOfView);

namespace {
constexpr int kSlices = FieldOfView::kRays - 1;
constexpr float kBoundsSize = 1000;  // never culled, wherever the room stands
constexpr float kStartFov = 30;
constexpr float kStartViewDistance = 4.5f;
}  // namespace

void FieldOfView::reflect(gc::Fields<FieldOfView>& f) {
  GC_FIELD(f, layerMask);
  GC_FIELD(f, mats);
  GC_FIELD(f, fov);
  GC_FIELD(f, viewDistance);
  GC_FIELD(f, origin);
  GC_FIELD(f, startingAngle);
  GC_METHOD(f, SetToBlue);
  GC_METHOD(f, SetToOrange);
  GC_METHOD(f, SetToRed);
}

void FieldOfView::on_start() {
  // The mesh is built in world coordinates, so the object that draws it stands at the origin.
  transform().set_position({0, 0, 0});
  mesh = std::make_shared<gc::Mesh>();
  if (auto* renderer = get_component<gc::MeshRenderer>()) renderer->set_mesh(mesh);
  // Start overwrites whatever these three fields held before.
  fov = kStartFov;
  viewDistance = kStartViewDistance;
  origin = {0, 0, 0};
}

void FieldOfView::on_after_frame() {
  if (!mesh) return;
  directions_.clear();
  for (int k = 0; k < kRays; ++k) {
    // Whole degrees, halves to the even one: the cone's edge does not shimmer as the aim drifts.
    float angle = startingAngle - static_cast<float>(k) * fov / kSlices;
    directions_.push_back(gc::direction_of(static_cast<float>(gc::round_half_even(angle))));
  }
  gc::physics().raycast_fan(origin.xy(), directions_, viewDistance, hits_, layerMask);

  gc::Mesh& m = *mesh;
  m.vertices.resize(kRays + 1);
  m.uv.assign(kRays + 1, gc::Vec2{0, 0});
  m.triangles.resize(static_cast<size_t>(kSlices) * 3);
  m.colors.clear();
  m.vertices[0] = origin;
  // Ray k fills vertex k + 1, since vertex 0 is the apex; a ray that hits nothing ends at the full
  // viewDistance.
  for (size_t k = 0; k < kRays; ++k)
    m.vertices[k + 1] = hits_[k] ? gc::Vec3{hits_[k].point} : origin + gc::Vec3{directions_[k]} * viewDistance;
  // Slice k joins the apex to vertices k and k + 1, so slice 50 ends at vertex 51, the last one.
  for (int k = 1; k <= kSlices; ++k) {
    size_t at = static_cast<size_t>(k - 1) * 3;
    m.triangles[at] = 0;
    m.triangles[at + 1] = k;
    m.triangles[at + 2] = k + 1;
  }
  m.bounds = {origin, gc::Vec3{kBoundsSize, kBoundsSize, kBoundsSize} * 0.5f};
}

// The rays turn down from startingAngle, so half the cone is added to centre it: an aim of 90 with
// fov 30 starts at 105 and ends at 75. A later SetFoV does not centre it again.
void FieldOfView::SetAimDirection(gc::Vec3 aimDirection) { startingAngle = gc::angle_of(aimDirection.xy()) + fov / 2; }

void FieldOfView::SetToBlue() { put(0); }
void FieldOfView::SetToOrange() { put(1); }
void FieldOfView::SetToRed() { put(2); }

void FieldOfView::put(size_t index) {
  auto* renderer = get_component<gc::MeshRenderer>();
  // An index beyond mats keeps the current material.
  if (renderer && index < mats.size()) renderer->set_material(mats[index].material);
}
