/*
 * Draws one sprite frame along the object's world axes, which are recomputed only when the
 * transform chain's version changes, and registers the component with its fields.
 */
#include "platform/render/sprite_renderer.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
namespace gc {

GC_REGISTER_COMPONENT_AS(SpriteRenderer, "SpriteRenderer");

void SpriteRenderer::reflect(Fields<SpriteRenderer>& f) {
  GC_FIELD(f, sprite);
  GC_FIELD(f, color);
  GC_FIELD(f, flip_x);
  GC_FIELD(f, flip_y);
  GC_FIELD(f, material);
  reflect_renderer(f);
}

const Material* SpriteRenderer::shared_material() const {
  return material ? material.material : materials().load("Default");
}

Vec2 SpriteRenderer::world_size() const {
  Vec2 s = sprite.world_size();
  Vec3 scale = transform().lossy_scale();
  return {s.x * scale.x, s.y * scale.y};
}

// The axes are differences of transformed points, so they carry the transform's rotation and scale
// but not its position. The returned reference is to axes_, which a later call may overwrite.
const SpriteRenderer::WorldAxes& SpriteRenderer::world_axes() const {
  const Transform& t = transform();
  const uint64_t version = t.chain_version();
  if (axes_.chain_version != version) {
    axes_.origin = t.transform_point({0, 0, 0});
    axes_.x = t.transform_point({1, 0, 0}) - axes_.origin;
    axes_.y = t.transform_point({0, 1, 0}) - axes_.origin;
    axes_.chain_version = version;
  }
  return axes_;
}

void SpriteRenderer::draw(RenderContext& ctx) {
  if (!sprite) return;
  const WorldAxes& axes = world_axes();
  draw_sprite(ctx, SpriteDraw{&sprite, color, flip_x, flip_y, material.material}, axes.origin, axes.x, axes.y);
}

}  // namespace gc
