#pragma once
// SpriteRenderer: one sprite frame drawn on the object's transform (projected onto xy), tinted
// by a colour with alpha, optionally flipped, filled by a material (none: the default).
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"

namespace gc {

class SpriteRenderer : public Renderer {
 public:
  SpriteRef sprite;
  Color color{1, 1, 1, 1};
  bool flip_x = false;
  bool flip_y = false;
  MaterialRef material;  // empty: "Default"

  static void reflect(Fields<SpriteRenderer>& f);
  void draw(RenderContext& ctx) override;

  // The material in use ("Default" when none was set), and a swap.
  const Material* shared_material() const;
  void set_material(const Material* m) { material = m; }
  // World-space size of the current frame times the object's scale.
  Vec2 world_size() const;

 private:
  // Where the sprite's origin and unit axes lie in the world, kept for the transform chain
  // version they were computed at: most sprites (floors, walls, props) never move.
  struct WorldAxes {
    uint64_t chain_version = 0;
    Vec3 origin, x, y;
  };
  const WorldAxes& world_axes() const;
  mutable WorldAxes axes_;
};

}  // namespace gc
