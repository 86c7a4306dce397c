#include "platform/render/render_context.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/transform.hpp"
#include "platform/render/screen_clip.hpp"

namespace gc {
namespace {

constexpr float kAxisEpsilon = 1e-4f;

Uint8 byte_of(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }
SDL_Color sdl_color(Color c) { return {byte_of(c.r), byte_of(c.g), byte_of(c.b), byte_of(c.a)}; }

SDL_Texture* texture_for(RenderContext& ctx, const SpriteRef& sprite, const Material* material) {
  bool flash = material && material->flash;
  return ctx.textures->texture(*sprite.sheet, flash);
}

void set_modulation(SDL_Texture* t, Color c) {
  SDL_Color s = sdl_color(c);
  SDL_SetTextureColorMod(t, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(t, s.a);
}

void draw_sprite_triangles(RenderContext& ctx, SDL_Texture* tex, const SDL_Rect& src, const SpriteSheet& sheet, Vec2 o,
                           Vec2 sx, Vec2 sy, float left, float right, float bottom, float top) {
  auto corner = [&](double lx, double ly, double u, double v) {
    return ClipVertex{o.x + sx.x * lx + sy.x * ly, o.y + sx.y * lx + sy.y * ly, u, v};
  };
  const double u0 = src.x, u1 = src.x + src.w, v0 = 0, v1 = src.h;  // texels
  const ClipVertex quad[4] = {corner(left, top, u0, v0), corner(right, top, u1, v0), corner(right, bottom, u1, v1),
                              corner(left, bottom, u0, v1)};
  const unsigned char white[4] = {255, 255, 255, 255};
  draw_parallelogram(ctx.renderer, tex, sheet.strip_width(), sheet.frame_height, quad, white, ctx.width, ctx.height);
}

}  // namespace

Color tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void draw_sprite(RenderContext& ctx, const SpriteDraw& d, const Transform& transform) {
  Vec3 origin = transform.transform_point({0, 0, 0});
  Vec3 ax = transform.transform_point({1, 0, 0}) - origin;
  Vec3 ay = transform.transform_point({0, 1, 0}) - origin;
  draw_sprite(ctx, d, origin, ax, ay);
}

void draw_sprite(RenderContext& ctx, const SpriteDraw& d, Vec3 origin, Vec3 axis_x, Vec3 axis_y) {
  const SpriteRef& sprite = *d.sprite;
  if (!sprite) return;
  const SpriteSheet& sheet = *sprite.sheet;
  Color color = d.material ? tint(d.color, d.material->color) : d.color;
  if (color.a <= 0) return;
  Vec2 size = sprite.world_size();
  // Local corners around the pivot; a flip mirrors about the pivot.
  float left = -sheet.pivot.x * size.x, right = (1 - sheet.pivot.x) * size.x;
  float bottom = -sheet.pivot.y * size.y, top = (1 - sheet.pivot.y) * size.y;
  Vec2 o = ctx.view.to_screen(origin.xy());
  float ppu = ctx.view.pixels_per_unit;
  Vec2 sx{axis_x.x * ppu, -axis_x.y * ppu};  // one local x unit on screen
  Vec2 sy{axis_y.x * ppu, -axis_y.y * ppu};
  if (d.flip_x) sx = -sx;  // mirrors about the pivot
  if (d.flip_y) sy = -sy;
  bool flash = d.material && d.material->flash;
  SDL_Rect src{sprite.frame * sheet.frame_width, 0, sheet.frame_width, sheet.frame_height};
  // Axis-aligned (the common case, mirrors included): a pixel-snapped plain copy, from a
  // mirrored texture when flipped, keeps the art crisp and is the cheapest software path.
  if (std::fabs(sx.y) < kAxisEpsilon && std::fabs(sy.x) < kAxisEpsilon) {
    float x0 = o.x + sx.x * left, x1 = o.x + sx.x * right;
    float y0 = o.y + sy.y * top, y1 = o.y + sy.y * bottom;
    int mirror = TextureCache::kNone;
    if (x1 < x0) std::swap(x0, x1), mirror |= TextureCache::kHorizontal;
    if (y1 < y0) std::swap(y0, y1), mirror |= TextureCache::kVertical;
    // Both edges are rounded (not the size), so sprites that meet edge to edge leave no gap.
    const double l = std::round(x0), t = std::round(y0), r = std::round(x1), b = std::round(y1);
    if (clip_to_screen(l, t, r, b, ctx.width, ctx.height).empty()) return;
    // The frame comes ready at the size it is drawn, so the copy is 1:1 (and a 1:1 copy that
    // crosses the screen's edge needs no scratch picture); an opaque frame also comes in the
    // screen's own format, so at full alpha the copy is a plain row copy.
    const double w = r - l, h = b - t;
    if (w <= TextureCache::kLargestScaled && h <= TextureCache::kLargestScaled) {
      const TextureCache::ScaledFrame ready =
          ctx.textures->scaled_frame(sheet, sprite.frame, flash, mirror, static_cast<int>(w), static_cast<int>(h));
      if (ready.texture) {
        set_modulation(ready.texture, color);
        const bool see_through = !ready.opaque || byte_of(color.a) < 255;
        SDL_SetTextureBlendMode(ready.texture, see_through ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const SDL_Rect dst{static_cast<int>(l), static_cast<int>(t), static_cast<int>(w), static_cast<int>(h)};
        SDL_RenderCopy(ctx.renderer, ready.texture, nullptr, &dst);
        return;
      }
    }
    SDL_Texture* tex = ctx.textures->texture(sheet, flash, mirror);
    if (!tex) return;
    set_modulation(tex, color);
    copy_to_screen(ctx.renderer, tex, src, l, t, r, b, ctx.width, ctx.height);
    return;
  }
  SDL_Texture* tex = ctx.textures->texture(sheet, flash);
  if (!tex) return;
  set_modulation(tex, color);
  // Rotated (a turn about z, perhaps with a mirror or a tilt): while the sprite's axes stay
  // perpendicular on screen it is a rotated copy, which SDL draws exactly at quarter turns.
  float len_x = std::sqrt(sx.x * sx.x + sx.y * sx.y), len_y = std::sqrt(sy.x * sy.x + sy.y * sy.y);
  if (len_x < kAxisEpsilon || len_y < kAxisEpsilon) return;  // seen edge-on
  // A rotated copy is drawn through a scratch picture of its full size, so one far larger
  // than the screen goes the triangle way, which is clipped as it is filled.
  const float reach = 4.0f * static_cast<float>(ctx.width + ctx.height);
  const bool fits = len_x * (right - left) < reach && len_y * (top - bottom) < reach;
  if (fits && std::fabs(sx.x * sy.x + sx.y * sy.y) < 1e-3f * len_x * len_y) {
    bool mirrored = sx.x * sy.y - sx.y * sy.x > 0;  // an unmirrored sprite has local +y pointing up the screen
    float w = len_x * (right - left), h = len_y * (top - bottom);
    Vec2 centre = o + sx * ((left + right) * 0.5f) + sy * ((top + bottom) * 0.5f);
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    double angle = std::atan2(sx.y, sx.x) * kRadToDeg;
    SDL_RenderCopyExF(ctx.renderer, tex, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return;
  }
  // Sheared by a combination of turns: two textured triangles.
  draw_sprite_triangles(ctx, tex, src, sheet, o, sx, sy, left, right, bottom, top);
}

void draw_sprite_rect(RenderContext& ctx, const SpriteRef& sprite, float x, float y, float w, float h, Color color,
                      float fill, const Material* material) {
  fill = clamp01(fill);
  if (w <= 0 || h <= 0 || fill <= 0) return;
  const Color shown = material ? tint(color, material->color) : color;
  if (shown.a <= 0) return;  // a faded-out overlay (the open loading curtain) costs nothing
  if (!sprite) {
    fill_rect(ctx, x, y, w * fill, h, shown);
    return;
  }
  SDL_Texture* tex = texture_for(ctx, sprite, material);
  if (!tex) return;
  const SpriteSheet& sheet = *sprite.sheet;
  set_modulation(tex, shown);
  // Horizontal fill crops the source and the destination alike, so the art is not squeezed.
  int src_w = std::max(1, static_cast<int>(std::lround(sheet.frame_width * fill)));
  SDL_Rect src{sprite.frame * sheet.frame_width, 0, src_w, sheet.frame_height};
  // The size is rounded apart from the corner, as a bar's width is what it shows.
  const double l = std::round(x), t = std::round(y);
  copy_to_screen(ctx.renderer, tex, src, l, t, l + std::round(static_cast<double>(w) * fill),
                 t + std::round(static_cast<double>(h)), ctx.width, ctx.height);
}

void fill_rect(RenderContext& ctx, float x, float y, float w, float h, Color color) {
  SDL_Color c = sdl_color(color);
  if (c.a == 0) return;
  SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, c.a);
  const double l = std::round(x), t = std::round(y);
  PixelRect clipped = clip_to_screen(l, t, l + std::round(static_cast<double>(w)),
                                     t + std::round(static_cast<double>(h)), ctx.width, ctx.height);
  if (clipped.empty()) return;
  SDL_Rect r{clipped.x, clipped.y, clipped.w, clipped.h};
  SDL_RenderFillRect(ctx.renderer, &r);
}

}  // namespace gc
