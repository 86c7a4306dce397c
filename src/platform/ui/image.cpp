/*
 * Draws a sprite or a plain colour into a widget's rectangle; draw_image takes an extra tint,
 * white for a plain image, that derived widgets can set.
 */
#include "platform/ui/image.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(Image, "Image");

void Image::reflect(Fields<Image>& f) { reflect_image(f); }

void Image::draw_ui(RenderContext& ctx, const UiBox& box) { draw_image(ctx, box, {1, 1, 1, 1}); }

void Image::draw_image(RenderContext& ctx, const UiBox& box, Color tint_color) {
  UiBox b = box;
  if (keep_aspect && sprite && b.w > 0 && b.h > 0) {
    float aspect = static_cast<float>(sprite.width()) / sprite.height();
    // Finds the largest box of the sprite's shape and centres it: a 16x16 sprite in a 100x40 box
    // gets w = h = 40 and moves right by 30.
    float w = std::min(b.w, b.h * aspect), h = w / aspect;
    b = {b.x + (b.w - w) * 0.5f, b.y + (b.h - h) * 0.5f, w, h};
  }
  draw_sprite_rect(ctx, sprite, b.x, b.screen_top(ctx.height), b.w, b.h, tint(color, tint_color), fill_amount,
                   material.material);
}

}  // namespace gc
