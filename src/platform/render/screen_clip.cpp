#include "platform/render/screen_clip.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace gc {
namespace {

// A copy along one axis: texels [texel, texel + count) onto pixels [from, to).
struct Span {
  int texel = 0, count = 0;
  double from = 0, to = 0;
};

// The spans of a copy of texels [s, s + n) onto pixels [d0, d1) that cover what lies on a
// screen of `screen` pixels. The visible texels are kept whole and copied together with the
// pixels they cover in the full copy, which reach past the screen by less than a texel on
// each side; SDL then clips that small copy exactly. Only a texel larger than the screen
// would make that reach unbounded: then each visible texel (two at most) is copied alone onto
// its on-screen pixels, which is exact because a texel is one colour.
int spans_on_screen(int s, int n, double d0, double d1, int screen, Span out[2]) {
  const double per_pixel = n / (d1 - d0);
  const double seen0 = std::max(d0, 0.0), seen1 = std::min(d1, static_cast<double>(screen));
  const int t0 = std::clamp(static_cast<int>(std::floor((seen0 - d0) * per_pixel)), 0, n);
  const int t1 = std::clamp(static_cast<int>(std::ceil((seen1 - d0) * per_pixel)), t0, n);
  const double e0 = std::round(d0 + t0 / per_pixel), e1 = std::round(d0 + t1 / per_pixel);
  if (e1 - e0 <= 3.0 * screen) {
    out[0] = {s + t0, t1 - t0, e0, e1};
    return 1;
  }
  int count = 0;
  for (int t = t0; t < t1 && count < 2; ++t) {
    const double a = std::max(std::round(d0 + t / per_pixel), 0.0);
    const double b = std::min(std::round(d0 + (t + 1) / per_pixel), static_cast<double>(screen));
    if (b > a) out[count++] = {s + t, 1, a, b};
  }
  return count;
}

}  // namespace

PixelRect clip_to_screen(double left, double top, double right, double bottom, int screen_w, int screen_h) {
  const double x0 = std::max(std::round(left), 0.0), y0 = std::max(std::round(top), 0.0);
  const double x1 = std::min(std::round(right), static_cast<double>(screen_w));
  const double y1 = std::min(std::round(bottom), static_cast<double>(screen_h));
  if (!(x1 > x0) || !(y1 > y0)) return {};  // off screen, empty, or NaN
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

void copy_to_screen(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_Rect& src, double left, double top,
                    double right, double bottom, int screen_w, int screen_h) {
  const PixelRect c = clip_to_screen(left, top, right, bottom, screen_w, screen_h);
  if (c.empty() || src.w <= 0 || src.h <= 0) return;
  if (c.x == left && c.y == top && c.x + c.w == right && c.y + c.h == bottom) {  // all on screen
    SDL_Rect dst{c.x, c.y, c.w, c.h};
    SDL_RenderCopy(renderer, tex, &src, &dst);
    return;
  }
  Span xs[2], ys[2];
  const int nx = spans_on_screen(src.x, src.w, left, right, screen_w, xs);
  const int ny = spans_on_screen(src.y, src.h, top, bottom, screen_h, ys);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      SDL_Rect cut{xs[i].texel, ys[j].texel, xs[i].count, ys[j].count};
      SDL_Rect dst{static_cast<int>(xs[i].from), static_cast<int>(ys[j].from), static_cast<int>(xs[i].to - xs[i].from),
                   static_cast<int>(ys[j].to - ys[j].from)};
      if (cut.w > 0 && cut.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer, tex, &cut, &dst);
    }
}

std::vector<ClipVertex> clip_polygon(const std::vector<ClipVertex>& polygon, int screen_w, int screen_h) {
  // Each screen edge as "inside when a * x + b * y + c >= 0".
  const double edges[4][3] = {{1, 0, 0}, {-1, 0, static_cast<double>(screen_w)}, {0, 1, 0},
                              {0, -1, static_cast<double>(screen_h)}};
  std::vector<ClipVertex> in = polygon, out;
  for (const auto& e : edges) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      const ClipVertex& p = in[i];
      const ClipVertex& q = in[(i + 1) % in.size()];
      const double dp = e[0] * p.x + e[1] * p.y + e[2], dq = e[0] * q.x + e[1] * q.y + e[2];
      if (dp >= 0) out.push_back(p);
      if ((dp >= 0) != (dq >= 0)) {
        const double t = dp / (dp - dq);
        out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t});
      }
    }
    in.swap(out);
    if (in.empty()) break;
  }
  return in;
}

}  // namespace gc
