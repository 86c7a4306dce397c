#pragma once
// Clipping to the screen before anything is filled or copied. SDL's software renderer scales
// a copy that crosses the screen's edge into a scratch picture as large as the whole copy (a
// bar stretched a million times asks for gigabytes), its triangle filler works in fixed point
// that overflows on corners far off screen, and a float edge past the int range cannot be
// rounded into an int at all. Everything here works in double and hands SDL only the part
// that is on screen.
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace gc {

// A rectangle of whole logical pixels (y down).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// The part on a screen of screen_w x screen_h pixels of the rectangle with the given edges,
// each edge rounded to the nearest pixel. NaN edges give an empty rectangle.
PixelRect clip_to_screen(double left, double top, double right, double bottom, int screen_w, int screen_h);

// Copies src (texels) of tex onto the rectangle with the given whole-pixel edges, showing
// exactly the texels a full copy would show on screen, however large the scale.
void copy_to_screen(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_Rect& src, double left, double top,
                    double right, double bottom, int screen_w, int screen_h);

// A corner of a textured polygon: screen position and texture coordinates.
struct ClipVertex {
  double x, y, u, v;
};

// Draws a textured parallelogram, its corners in order (the fourth is implied by the first
// three) with texture coordinates in texels of a tex_w x tex_h texture; each corner tinted
// by mod (r, g, b, a). Far off screen it is cut to the screen first, and when only a few of
// its texels are in view (a sprite magnified beyond the screen) each is filled on its own,
// because texture coordinates that differ by millionths across the screen are lost in SDL's
// fixed-point filler.
void draw_parallelogram(SDL_Renderer* renderer, SDL_Texture* tex, int tex_w, int tex_h, const ClipVertex corners[4],
                        const unsigned char mod[4], int screen_w, int screen_h);
// The part of a convex polygon inside the screen (Sutherland-Hodgman), texture coordinates
// carried along; empty when none of it is on screen.
std::vector<ClipVertex> clip_polygon(const std::vector<ClipVertex>& polygon, int screen_w, int screen_h);

}  // namespace gc
