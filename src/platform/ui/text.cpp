/*
 * Draws a label either at an object's place in the world or inside a canvas rectangle. Both ways
 * have the text service render the string to a texture, work out its top-left corner from the
 * alignment, and draw the shadow and then the label from that one texture. An empty string, a
 * missing text service or a failed render draws nothing.
 */
#include "platform/ui/text.hpp"

#include <SDL.h>

#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/screen_clip.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(Text, "Text");

void Text::reflect(Fields<Text>& f) {
  GC_FIELD(f, text);
  GC_FIELD(f, font_size, {1, 256});  // logical pixels; glyphs are drawn per size
  GC_FIELD(f, color);
  GC_FIELD(f, alignment);
  GC_FIELD(f, wrap);
  GC_FIELD(f, shadow);
  GC_FIELD(f, shadow_color);
  reflect_widget(f);
  reflect_renderer(f);
}

namespace {
void draw_text_image(RenderContext& ctx, const TextImage& img, float x, float y, Color color) {
  if (color.a <= 0) return;
  // The tint stays on the texture, so it is set before each copy; the shadow and the label share
  // one texture in different colours. Clamping keeps the products within 0 to 255, as a channel
  // above 1 would not fit a Uint8.
  SDL_SetTextureColorMod(img.texture, static_cast<Uint8>(clamp01(color.r) * 255),
                         static_cast<Uint8>(clamp01(color.g) * 255), static_cast<Uint8>(clamp01(color.b) * 255));
  SDL_SetTextureAlphaMod(img.texture, static_cast<Uint8>(clamp01(color.a) * 255));
  // Whole-pixel corners keep the glyphs from being resampled between screen pixels.
  const double left = std::round(x), top = std::round(y);
  copy_to_screen(ctx.renderer, img.texture, SDL_Rect{0, 0, img.width, img.height}, left, top, left + img.width,
                 top + img.height, ctx.width, ctx.height);
}
// Gives the left edge of the text. In a box at 100 of width 0, a 40-pixel text starts at 100 for
// left, 60 for right and 80 for centre.
float aligned_x(TextAlign a, float left, float width, float text_width) {
  switch (a) {
    case TextAlign::left:
      return left;
    case TextAlign::right:
      return left + width - text_width;
    default:
      return left + (width - text_width) * 0.5f;
  }
}
}  // namespace

void Text::draw(RenderContext& ctx) {
  if (text.empty() || !ctx.text) return;
  // The size follows the object's height scale, so font_size 8 at scale 2 renders at 16; the
  // absolute value keeps a flipped object's label readable.
  float scale = std::fabs(transform().lossy_scale().y);
  // A world label breaks only at its own line breaks: it has no box to wrap to, so a label
  // with several lines is laid out with room to spare and its lines placed by its alignment.
  const bool lines = text.find('\n') != std::string::npos;
  constexpr int kNoWrap = 4096;
  TextImage img = ctx.text->render(text, static_cast<int>(std::lround(font_size * scale)), lines ? kNoWrap : 0,
                                   static_cast<int>(alignment));
  if (!img.texture) return;
  Vec2 at = ctx.view.to_screen(transform().position().xy());
  // With a width of 0 the alignment works about the object's position itself: a left-aligned label
  // starts there and a right-aligned one ends there.
  float x = aligned_x(alignment, at.x, 0, static_cast<float>(img.width)), y = at.y - img.height * 0.5f;
  // The shadow goes first so that the label covers it, and its alpha is multiplied by the label's
  // so that both fade out together.
  if (shadow)
    draw_text_image(ctx, img, x + 1, y + 1, {shadow_color.r, shadow_color.g, shadow_color.b, shadow_color.a * color.a});
  draw_text_image(ctx, img, x, y, color);
}

void Text::draw_ui(RenderContext& ctx, const UiBox& box) {
  if (text.empty() || !ctx.text) return;
  TextImage img = ctx.text->render(text, font_size, wrap ? static_cast<int>(box.w) : 0, static_cast<int>(alignment));
  if (!img.texture) return;
  float x = aligned_x(alignment, box.x, box.w, static_cast<float>(img.width));
  // A 12-pixel text in a 20-pixel box starts 4 pixels down; a taller text gives a negative offset
  // and sticks out equally above and below.
  float y = box.screen_top(ctx.height) + (box.h - img.height) * 0.5f;
  if (shadow)
    draw_text_image(ctx, img, x + 1, y + 1, {shadow_color.r, shadow_color.g, shadow_color.b, shadow_color.a * color.a});
  draw_text_image(ctx, img, x, y, color);
}

}  // namespace gc
