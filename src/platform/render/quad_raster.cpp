/*
 * Fills a textured or plain parallelogram by mapping screen pixels back into the frame. The quad's
 * bounds are clipped to the surface, each row is narrowed to the span that can lie inside, and
 * each pixel centre in that span is tested, sampled, tinted and blended. The caller must supply a
 * 32-bit target whose pixels are accessible.
 */
#include "platform/render/quad_raster.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/sprite.hpp"

namespace gc {
namespace {

// Channels and alpha are 0..255, and the result is always opaque. For example, 200 over 100 at
// alpha 128 gives (25600 + 12700) / 255 = 150.
inline uint32_t blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  uint32_t inv = 255 - a;
  uint32_t dr = (dst >> 16) & 255, dg = (dst >> 8) & 255, db = dst & 255;
  dr = (r * a + dr * inv) / 255;
  dg = (g * a + dg * inv) / 255;
  db = (b * a + db * inv) / 255;
  return 0xFF000000u | dr << 16 | dg << 8 | db;
}

}  // namespace

void raster_quad(SDL_Surface* target, const SpriteSheet* sheet, const RasterQuad& q, uint32_t tint) {
  // The signed area of the parallelogram. Near zero it has no usable inverse, so the quad is
  // skipped; a negative value is a mirrored quad and works, since the sign carries through the
  // divisions.
  float det = q.u_edge.x * q.v_edge.y - q.u_edge.y * q.v_edge.x;
  if (std::fabs(det) < 1e-6f) return;
  // Screen bounds of the parallelogram, clipped.
  Vec2 c[4] = {q.origin, q.origin + q.u_edge, q.origin + q.u_edge + q.v_edge, q.origin + q.v_edge};
  float lo_x = c[0].x, hi_x = c[0].x, lo_y = c[0].y, hi_y = c[0].y;
  for (const Vec2& p : c) {
    lo_x = std::min(lo_x, p.x), hi_x = std::max(hi_x, p.x);
    lo_y = std::min(lo_y, p.y), hi_y = std::max(hi_y, p.y);
  }
  int x0 = std::max(0, static_cast<int>(std::floor(lo_x))),
      x1 = std::min(target->w - 1, static_cast<int>(std::ceil(hi_x)));
  int y0 = std::max(0, static_cast<int>(std::floor(lo_y))),
      y1 = std::min(target->h - 1, static_cast<int>(std::ceil(hi_y)));
  if (x0 > x1 || y0 > y1) return;
  // Screen -> (u, v) in 0..1 over the frame: the inverse of [u_edge v_edge].
  float iu_x = q.v_edge.y / det, iu_y = -q.v_edge.x / det;
  // For edges (10, 0) and (0, 20), det is 200, so u grows by 0.1 per pixel across and v by 0.05
  // per pixel down.
  float iv_x = -q.u_edge.y / det, iv_y = q.u_edge.x / det;
  uint32_t ta = tint >> 24, tr = (tint >> 16) & 255, tg = (tint >> 8) & 255, tb = tint & 255;
  int fw = sheet ? sheet->frame_width : 1, fh = sheet ? sheet->frame_height : 1;
  int strip = sheet ? sheet->strip_width() : 1;
  int frame_x = sheet ? std::clamp(q.frame, 0, sheet->frame_count - 1) * fw : 0;
  auto* rows = static_cast<uint8_t*>(target->pixels);
  const int pitch = target->pitch;
  // Locals, not members: the picture's stores must not force the texels to be reloaded.
  const uint32_t* texels = sheet ? sheet->pixels.data() + frame_x : nullptr;
  for (int y = y0; y <= y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(rows + static_cast<size_t>(y) * pitch);
    float py = y + 0.5f - q.origin.y;
    // u and v are linear along the row: keep only the span where both lie in 0..1.
    float lo = x0 - 1.0f, hi = x1 + 1.0f;
    auto narrow = [&](float at_origin, float slope) {
      // The sample point is the pixel's centre, hence the half step.
      float base = at_origin - q.origin.x * slope + 0.5f * slope;  // value at pixel x = 0
      // The coordinate is constant along this row, so either the whole row passes or the span is
      // emptied; dividing by the slope would blow up.
      if (std::fabs(slope) < 1e-9f) {
        if (base < 0 || base >= 1) hi = lo - 1;
        return;
      }
      // The crossings of 0 and 1, swapped when the slope is negative. With slope 0.1, at_origin 0
      // and origin.x 20, base is -1.95 and the span is 19.5 to 29.5.
      float a = (0 - base) / slope, b = (1 - base) / slope;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a);
      hi = std::min(hi, b);
    };
    narrow(py * iu_y, iu_x);
    narrow(py * iv_y, iv_x);
    // Rounded outwards so that float error cannot lose an edge pixel. The span above becomes 19 to
    // 30, and the exact test below drops 19 and 30.
    int sx0 = std::max(x0, static_cast<int>(std::floor(lo))), sx1 = std::min(x1, static_cast<int>(std::ceil(hi)));
    for (int x = sx0; x <= sx1; ++x) {
      float px = x + 0.5f - q.origin.x;
      float u = px * iu_x + py * iu_y, v = px * iv_x + py * iv_y;
      // Half-open, so a pixel centre at exactly 1 is left to the neighbouring quad.
      if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      uint32_t a = ta, r = tr, g = tg, b = tb;
      if (texels) {
        int tx = std::min(fw - 1, static_cast<int>(u * fw)), ty = std::min(fh - 1, static_cast<int>(v * fh));
        uint32_t texel = texels[static_cast<size_t>(ty) * strip + tx];
        // Texel and tint alpha multiply: 128 with 128 gives 64. Fully transparent results skip the
        // blend.
        a = (texel >> 24) * ta / 255;
        if (a == 0) continue;
        r = ((texel >> 16) & 255) * tr / 255;
        g = ((texel >> 8) & 255) * tg / 255;
        b = (texel & 255) * tb / 255;
      }
      row[x] = blend(row[x], r, g, b, a);
    }
  }
}

}  // namespace gc
