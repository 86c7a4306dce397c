/*
 * Projects a mesh to screen vertices on each draw and hands them to SDL as one indexed triangle
 * list. The mesh is shared and made lazily, so a renderer whose mesh was never asked for draws
 * nothing.
 */
#include "platform/render/mesh_renderer.hpp"

#include <SDL.h>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(MeshRenderer, "MeshRenderer");

namespace {
// Adding 0.5 rounds to nearest: 0.5 becomes 128, not 127.
Uint8 byte_of(float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); }
}  // namespace

void MeshRenderer::reflect(Fields<MeshRenderer>& f) {
  GC_FIELD(f, material);
  GC_FIELD(f, color);
  reflect_renderer(f);
}

Mesh& MeshRenderer::mesh() {
  if (!mesh_) mesh_ = std::make_shared<Mesh>();
  return *mesh_;
}

void MeshRenderer::draw(RenderContext& ctx) {
  // Indices are checked on each draw, as the mesh can be changed from outside through mesh().
  if (!mesh_ || mesh_->triangles.empty() || !mesh_->valid()) return;
  const Mesh& m = *mesh_;
  const Material* mat = material.material;
  Color base = mat ? tint(color, mat->color) : color;
  if (base.a <= 0) return;
  SDL_Texture* tex = nullptr;
  float u0 = 0, v0 = 0, du = 1, dv = 1;
  if (mat && mat->texture) {
    const SpriteSheet& sheet = *mat->texture.sheet;
    tex = ctx.textures->texture(sheet, mat->flash);
    // Frames lie side by side in the sheet: frame 2 of 4 starts at u = 0.5 and is 0.25 wide.
    u0 = static_cast<float>(mat->texture.frame) / sheet.frame_count;
    du = 1.0f / sheet.frame_count;
  }
  const Transform& t = transform();
  // Transforms the origin and the three unit axes once; each vertex is then a weighted sum of
  // them.
  Vec3 origin = t.transform_point({0, 0, 0});
  Vec3 ax = t.transform_point({1, 0, 0}) - origin, ay = t.transform_point({0, 1, 0}) - origin,
       az = t.transform_point({0, 0, 1}) - origin;
  size_t n = m.vertices.size();
  std::vector<SDL_Vertex> verts(n);
  // Lists of the wrong length are ignored: vertices then take the base colour or the texture
  // coordinate (0, 0).
  bool per_vertex = m.colors.size() == n;
  bool has_uv = m.uv.size() == n;
  for (size_t i = 0; i < n; ++i) {
    const Vec3& v = m.vertices[i];
    Vec3 w = origin + ax * v.x + ay * v.y + az * v.z;
    Vec2 s = ctx.view.to_screen(w.xy());
    Color c = per_vertex ? tint(base, m.colors[i]) : base;
    verts[i].position = {s.x, s.y};
    verts[i].color = {byte_of(c.r), byte_of(c.g), byte_of(c.b), byte_of(c.a)};
    Vec2 uv = has_uv ? m.uv[i] : Vec2{0, 0};
    verts[i].tex_coord = {u0 + uv.x * du, v0 + uv.y * dv};
  }
  SDL_RenderGeometry(ctx.renderer, tex, verts.data(), static_cast<int>(n), m.triangles.data(),
                     static_cast<int>(m.triangles.size()));
}

}  // namespace gc
