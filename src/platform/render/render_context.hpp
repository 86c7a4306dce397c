#pragma once
// What a renderer needs while it draws one frame, and the drawing helpers they share.
#include "platform/core/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_renderer.hpp"
#include "platform/render/texture_cache.hpp"
#include "platform/render/view.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace gc {

class Transform;

struct RenderContext {
  SDL_Renderer* renderer = nullptr;
  TextureCache* textures = nullptr;
  TextRenderer* text = nullptr;
  // The RGB888 picture the renderer draws into, for batches rasterized here; drawing code
  // must flush the renderer before it writes pixels. May be null (then use SDL calls only).
  SDL_Surface* surface = nullptr;
  View view;                      // the main camera's
  int width = 384, height = 216;  // logical pixels
};

// A sprite frame on the affine frame of a transform, projected onto the screen: the local
// x and y axes of the object (scaled, rotated, mirrored) decide the quad, so a half turn
// about x or y mirrors the sprite and rotation about z rotates it.
struct SpriteDraw {
  const SpriteRef* sprite = nullptr;
  Color color{1, 1, 1, 1};
  bool flip_x = false, flip_y = false;
  const Material* material = nullptr;
};
void draw_sprite(RenderContext& ctx, const SpriteDraw& d, const Transform& transform);
// The same with the object's frame given directly: origin and the world vectors of one local
// unit along x and y.
void draw_sprite(RenderContext& ctx, const SpriteDraw& d, Vec3 origin, Vec3 axis_x, Vec3 axis_y);

// A sprite frame stretched over a screen rectangle (logical pixels, y down). fill < 1 keeps
// only the left part (horizontal fill).
void draw_sprite_rect(RenderContext& ctx, const SpriteRef& sprite, float x, float y, float w, float h, Color color,
                      float fill = 1, const Material* material = nullptr);
// A plain rectangle (logical pixels).
void fill_rect(RenderContext& ctx, float x, float y, float w, float h, Color color);

// The colour a material and a tint give together.
Color tint(Color a, Color b);

}  // namespace gc
