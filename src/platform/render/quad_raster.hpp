#pragma once
// A small rasterizer for the quad batch: textured parallelograms, nearest texel, alpha
// blended straight into the RGB888 picture. SDL's software triangle path costs about a
// microsecond per triangle, which a full 15000-quad batch cannot afford every frame.
#include <cstdint>

#include "platform/core/math.hpp"

struct SDL_Surface;

namespace gc {

struct SpriteSheet;

struct RasterQuad {
  Vec2 origin;  // screen position of texel (0, 0) of the frame: the quad's top-left corner
  Vec2 u_edge;  // screen vector along the frame's width (left to right)
  Vec2 v_edge;  // screen vector along the frame's height (top to bottom)
  int frame = 0;
};

// Draws one quad of sheet's frame (or a plain colour when sheet is null), tinted by tint
// (0xAARRGGBB), clipped to the surface.
void raster_quad(SDL_Surface* target, const SpriteSheet* sheet, const RasterQuad& q, uint32_t tint);

}  // namespace gc
