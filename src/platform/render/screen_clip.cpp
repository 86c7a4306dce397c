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
  const double edges[4][3] = {
      {1, 0, 0}, {-1, 0, static_cast<double>(screen_w)}, {0, 1, 0}, {0, -1, static_cast<double>(screen_h)}};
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

namespace {

constexpr int kFewTexels = 16;

void fill_polygon(SDL_Renderer* renderer, SDL_Texture* tex, int tex_w, int tex_h, const std::vector<ClipVertex>& poly,
                  SDL_Color mod) {
  if (poly.size() < 3) return;
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  verts.reserve(poly.size());
  for (const ClipVertex& c : poly)
    verts.push_back({{static_cast<float>(c.x), static_cast<float>(c.y)},
                     mod,
                     {static_cast<float>(c.u / tex_w), static_cast<float>(c.v / tex_h)}});
  for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  SDL_RenderGeometry(renderer, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace

void draw_parallelogram(SDL_Renderer* renderer, SDL_Texture* tex, int tex_w, int tex_h, const ClipVertex corners[4],
                        const unsigned char mod[4], int screen_w, int screen_h) {
  if (tex_w <= 0 || tex_h <= 0) return;
  const SDL_Color tint{mod[0], mod[1], mod[2], mod[3]};
  std::vector<ClipVertex> quad(corners, corners + 4);
  const double w = screen_w, h = screen_h;
  const bool near_screen = std::all_of(quad.begin(), quad.end(), [&](const ClipVertex& c) {
    return c.x > -w && c.x < 2 * w && c.y > -h && c.y < 2 * h;
  });
  if (near_screen) return fill_polygon(renderer, tex, tex_w, tex_h, quad, tint);
  std::vector<ClipVertex> seen = clip_polygon(quad, screen_w, screen_h);
  if (seen.size() < 3) return;
  double u_lo = seen[0].u, u_hi = u_lo, v_lo = seen[0].v, v_hi = v_lo;
  for (const ClipVertex& c : seen) {
    u_lo = std::min(u_lo, c.u), u_hi = std::max(u_hi, c.u);
    v_lo = std::min(v_lo, c.v), v_hi = std::max(v_hi, c.v);
  }
  const double tu0 = std::floor(u_lo), tu1 = std::ceil(u_hi), tv0 = std::floor(v_lo), tv1 = std::ceil(v_hi);
  if ((tu1 - tu0) * (tv1 - tv0) > kFewTexels) return fill_polygon(renderer, tex, tex_w, tex_h, seen, tint);
  // The corners span the texture along two edges; a texel's corners map the same way.
  const ClipVertex& p0 = corners[0];
  const ClipVertex& p1 = corners[1];
  const ClipVertex& p3 = corners[3];
  const double du = p1.u - p0.u, dv = p3.v - p0.v;
  if (du == 0 || dv == 0 || p1.v != p0.v || p3.u != p0.u) return fill_polygon(renderer, tex, tex_w, tex_h, seen, tint);
  auto at = [&](double u, double v) {
    const double a = (u - p0.u) / du, b = (v - p0.v) / dv;
    return ClipVertex{p0.x + (p1.x - p0.x) * a + (p3.x - p0.x) * b, p0.y + (p1.y - p0.y) * a + (p3.y - p0.y) * b, 0, 0};
  };
  for (double tu = tu0; tu < tu1; ++tu)
    for (double tv = tv0; tv < tv1; ++tv) {
      std::vector<ClipVertex> texel{at(tu, tv), at(tu + 1, tv), at(tu + 1, tv + 1), at(tu, tv + 1)};
      texel = clip_polygon(texel, screen_w, screen_h);
      for (ClipVertex& c : texel) c.u = tu + 0.5, c.v = tv + 0.5;  // one colour: the texel's own
      fill_polygon(renderer, tex, tex_w, tex_h, texel, tint);
    }
}

}  // namespace gc
