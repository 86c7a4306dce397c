/*
 * Keeps quads as corners precomputed in the object's local space and draws the live ones together.
 * Adding or updating a quad computes its corners once through place(); draw() then folds the
 * object's transform and the view into one matrix and applies it to each corner. Depending on the
 * target surface and material, the quads go either to the software rasterizer or into one SDL
 * geometry call. Destroyed quads keep their slot, so an index stays valid for as long as its quad
 * lives.
 */
#include "platform/render/quad_batch.hpp"

#include <SDL.h>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/quad_raster.hpp"

namespace gc {
namespace {
// Quads spelled out in a scene file; every quad is rebuilt each frame, and more than this is
// a file gone wrong rather than a picture.
constexpr double kMaxSceneQuads = 4096;
}  // namespace

GC_REGISTER_COMPONENT_AS(QuadBatch, "QuadBatch");

// The vertex list is held by pointer because the header only forward-declares SDL_Vertex; this
// class owns it and frees it in the destructor.
QuadBatch::QuadBatch() : vertices_(new std::vector<SDL_Vertex>()) {}
QuadBatch::~QuadBatch() { delete vertices_; }

void QuadBatch::reflect(Fields<QuadBatch>& f) {
  GC_FIELD(f, sprite);
  GC_FIELD(f, color);
  GC_FIELD(f, material);
  GC_FIELD(f, quads, {0, kMaxSceneQuads});
  reflect_renderer(f);
}

void QuadSpec::reflect(Fields<QuadSpec>& f) {
  GC_FIELD(f, position);
  GC_FIELD(f, rotation);
  GC_FIELD(f, size);
  GC_FIELD(f, skewed);
  GC_FIELD(f, frame);
}

// Scene quads are added in order, so on a batch that is still empty their indices match their
// positions in the list.
void QuadBatch::on_create() {
  for (const QuadSpec& q : quads) add_quad(q.position, q.rotation, q.size, q.skewed, q.frame);
}

// Shared by add_quad and update_quad. Corners use only x and y, while the full arguments are kept
// in placed so that quad() can return them. The rotation turns the corners about position, the
// centre of the unskewed rectangle.
void QuadBatch::place(Quad& q, Vec3 position, float rotation, Vec3 size, bool skewed, int frame) {
  Vec2 half{size.x * 0.5f, size.y * 0.5f};
  // The lean is applied before the rotation, so it follows the quad's own x axis. With size 2 by
  // 1, the bottom edge runs from x = -1 to 1 and the skewed top edge from 0 to 2.
  Vec2 lean = skewed ? Vec2{half.x, 0} : Vec2{};
  Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, Vec2{half.x, half.y} + lean, Vec2{-half.x, half.y} + lean};
  for (int i = 0; i < 4; ++i) q.corners[i] = position.xy() + rotate(local[i], rotation);
  q.frame = frame;
  q.placed = QuadSpec{position, rotation, size, skewed, frame};
}

int QuadBatch::add_quad(Vec3 position, float rotation, Vec3 size, bool skewed, int frame) {
  if (static_cast<int>(quads_.size()) >= kMaxQuads) return 0;
  quads_.emplace_back();
  Quad& q = quads_.back();
  place(q, position, rotation, size, skewed, frame);
  q.alive = true;
  ++live_;
  return static_cast<int>(quads_.size()) - 1;
}

void QuadBatch::update_quad(int index, Vec3 position, float rotation, Vec3 size, bool skewed, int frame) {
  if (index < 0 || index >= static_cast<int>(quads_.size()) || !quads_[index].alive) return;
  place(quads_[index], position, rotation, size, skewed, frame);
}

const QuadSpec* QuadBatch::quad(int index) const {
  if (index < 0 || index >= static_cast<int>(quads_.size()) || !quads_[index].alive) return nullptr;
  return &quads_[index].placed;
}

// Only marks the slot dead; erasing it would shift the indices callers hold for later quads. The
// alive test also keeps a second destroy from lowering live_ twice.
void QuadBatch::destroy_quad(int index) {
  if (index < 0 || index >= static_cast<int>(quads_.size()) || !quads_[index].alive) return;
  quads_[index].alive = false;
  --live_;
}

// Corners run counter-clockwise from the bottom-left: texel (0, 0), the frame's top-left,
// is corner 3; the frame's width runs from corner 3 to 2 and its height from 3 to 0.
void QuadBatch::draw_rasterized(RenderContext& ctx, SDL_Color vc, float m00, float m01, float m10, float m11, Vec2 o) {
  SDL_RenderFlush(ctx.renderer);  // what came before must be in the picture first
  // Packed as 0xAARRGGBB, the layout raster_quad expects.
  uint32_t tint = uint32_t(vc.a) << 24 | uint32_t(vc.r) << 16 | uint32_t(vc.g) << 8 | vc.b;
  const SpriteSheet* sheet = sprite ? sprite.sheet : nullptr;
  auto screen = [&](Vec2 p) { return Vec2{o.x + m00 * p.x + m01 * p.y, o.y + m10 * p.x + m11 * p.y}; };
  // A surface that needs locking has valid pixels only between lock and unlock, so the whole batch
  // is drawn inside one pair.
  if (SDL_MUSTLOCK(ctx.surface)) SDL_LockSurface(ctx.surface);
  for (const Quad& q : quads_) {
    if (!q.alive) continue;
    Vec2 top_left = screen(q.corners[3]);
    // The edges are differences of transformed corners, so rotation, scale, mirroring and skew are
    // already contained in them.
    RasterQuad r{top_left, screen(q.corners[2]) - top_left, screen(q.corners[0]) - top_left, q.frame};
    raster_quad(ctx.surface, sheet, r, tint);
  }
  if (SDL_MUSTLOCK(ctx.surface)) SDL_UnlockSurface(ctx.surface);
}

void QuadBatch::draw(RenderContext& ctx) {
  if (live_ == 0) return;
  const Material* mat = material.material;
  Color c = mat ? tint(color, mat->color) : color;
  SDL_Color vc{static_cast<Uint8>(clamp01(c.r) * 255), static_cast<Uint8>(clamp01(c.g) * 255),
               static_cast<Uint8>(clamp01(c.b) * 255), static_cast<Uint8>(clamp01(c.a) * 255)};
  SDL_Texture* tex = sprite ? ctx.textures->texture(*sprite.sheet, mat && mat->flash) : nullptr;
  int frames = sprite ? sprite.sheet->frame_count : 1;
  const Transform& t = transform();
  Vec3 origin = t.transform_point({0, 0, 0});
  // Subtracting the origin leaves the images of the local unit axes, without the translation.
  Vec3 ax = t.transform_point({1, 0, 0}) - origin, ay = t.transform_point({0, 1, 0}) - origin;
  // World to screen is affine: fold it into one 2x3 matrix applied to every corner.
  float ppu = ctx.view.pixels_per_unit;
  Vec2 o = ctx.view.to_screen(origin.xy());
  // The second row is negated because world y points up and screen y points down.
  float m00 = ax.x * ppu, m01 = ay.x * ppu, m10 = -ax.y * ppu, m11 = -ay.y * ppu;
  // The rasterizer writes 32-bit RGB888 pixels directly and reads the sheet's plain texels, so
  // other surface formats, and flash materials, which need the flash texture, take the geometry
  // path below.
  if (ctx.surface && ctx.surface->format->format == SDL_PIXELFORMAT_RGB888 && !(mat && mat->flash)) {
    draw_rasterized(ctx, vc, m00, m01, m10, m11, o);
    return;
  }
  // Texture coordinates per corner, counter-clockwise from the bottom-left; v is 1 at the bottom
  // because texture rows run downwards.
  static const float kU[4] = {0, 1, 1, 0}, kV[4] = {1, 1, 0, 0};
  std::vector<SDL_Vertex>& verts = *vertices_;
  verts.clear();
  verts.reserve(static_cast<size_t>(live_) * 4);
  indices_.clear();
  indices_.reserve(static_cast<size_t>(live_) * 6);
  for (const Quad& q : quads_) {
    if (!q.alive) continue;
    int base = static_cast<int>(verts.size());
    // Out-of-range frames are clamped to the strip. With 4 frames, frame 7 becomes 3 and u runs
    // from 0.75 to 1.
    float f = static_cast<float>(std::clamp(q.frame, 0, frames - 1));
    for (int i = 0; i < 4; ++i) {
      const Vec2& p = q.corners[i];
      SDL_Vertex v;
      v.position = {o.x + m00 * p.x + m01 * p.y, o.y + m10 * p.x + m11 * p.y};
      v.color = vc;
      v.tex_coord = {(f + kU[i]) / frames, kV[i]};
      verts.push_back(v);
    }
    // Two triangles share the diagonal from corner 0 to corner 2. The second live quad has base 4
    // and gives 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  }
  SDL_RenderGeometry(ctx.renderer, tex, verts.data(), static_cast<int>(verts.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

}  // namespace gc
