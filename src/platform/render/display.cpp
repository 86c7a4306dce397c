/*
 * Draws each frame into an in-memory surface with a software renderer and, when there is a window,
 * copies the finished picture through a streaming texture to the window's own renderer. open makes
 * the surface first and the window second, so a window that fails still leaves a working headless
 * display. A frame runs from begin_frame through drawing on renderer() to end_frame, which
 * uploads, scales, captures if asked and presents. The same letterbox serves the way back, from
 * mouse positions to logical pixels.
 */
#include "platform/render/display.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.hpp"

namespace gc {
namespace {
constexpr int kLargestStartScale = 3;
constexpr int kScreenMargin = 64;  // leave room for the desktop's panels
}  // namespace

// Logical sizes must not be zero, since the output size is divided by them. A 1280 x 720 output
// over 384 x 216 gives the whole factor min(3, 3) = 3, so a 1152 x 648 picture at (64, 36).
Letterbox Letterbox::fit(int output_w, int output_h, int logical_w, int logical_h, bool integer) {
  Letterbox box;
  if (integer) {
    // An output smaller than the logical screen divides to 0; the floor of 1 keeps a picture, and
    // the negative offset then crops both sides alike.
    box.scale = static_cast<float>(std::max(1, std::min(output_w / logical_w, output_h / logical_h)));
  } else {
    const float by_width = static_cast<float>(output_w) / static_cast<float>(logical_w);
    const float by_height = static_cast<float>(output_h) / static_cast<float>(logical_h);
    // The floor keeps to_logical from dividing by zero when the output has no size.
    box.scale = std::max(0.01f, std::min(by_width, by_height));
  }
  // A fitted factor is rarely whole: 1366 x 768 gives 3.5556 by height, and the width of 1365.33
  // rounds to 1365.
  box.width = static_cast<int>(std::lround(static_cast<float>(logical_w) * box.scale));
  box.height = static_cast<int>(std::lround(static_cast<float>(logical_h) * box.scale));
  box.x = (output_w - box.width) / 2;
  box.y = (output_h - box.height) / 2;
  return box;
}

// Takes the bars off before undoing the scale: with a box at (64, 36) and scale 3, output (640,
// 360) becomes (192, 108).
Vec2 Letterbox::to_logical(Vec2 output) const { return {(output.x - x) / scale, (output.y - y) / scale}; }

std::unique_ptr<Display> Display::open(const DisplayOptions& options) {
  std::unique_ptr<Display> d(new Display());
  d->logical_w_ = options.logical_width;
  d->logical_h_ = options.logical_height;
  d->integer_scale_ = options.integer_scale;
  d->open_surface();
  if (!options.headless && !d->open_window(options)) d->window_error_ = SDL_GetError();
  return d;
}

void Display::open_surface() {
  // Opaque RGB: the picture never carries blended alpha into the screenshot.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, logical_w_, logical_h_, 32, SDL_PIXELFORMAT_RGB888);
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool Display::open_window(const DisplayOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Set at once, so that the destructor shuts the subsystem down even if a later step here fails.
  video_initialised_ = true;
  // SDL falls back to its invisible "offscreen" driver when there is no display; unless it
  // was asked for, that is no display.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string(driver) == "offscreen" && !(asked && std::string(asked) == "offscreen")) {
    // No SDL call failed here, so the message is set by hand for open to fetch with SDL_GetError.
    SDL_SetError("only SDL's invisible offscreen video driver could start");
    return false;
  }
  // SDL reads this hint when a texture is created, so it has to come before screen_texture_.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest: pixels stay square
  int scale = kLargestStartScale;
  SDL_Rect usable;
  // A usable area of 1280 x 680 gives min(1216 / 384, 616 / 216) = min(3, 2) = 2, a 768 x 432
  // window. If the query fails, the largest start scale stands.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    scale = std::clamp(std::min((usable.w - kScreenMargin) / logical_w_, (usable.h - kScreenMargin) / logical_h_), 1,
                       kLargestStartScale);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  int w = logical_w_ * scale, h = logical_h_ * scale;
  if (options.window_width > 0 && options.window_height > 0) {
    w = std::max(options.window_width, logical_w_);
    h = std::max(options.window_height, logical_h_);
    // Only where a display still shows the window's title bar: a monitor unplugged since the
    // last start must not leave the window out of sight.
    SDL_Point corner{options.window_x + 16, options.window_y + 16};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
        x = options.window_x;
        y = options.window_y;
        break;
      }
    }
  }
  window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return false;
  SDL_SetWindowMinimumSize(window_, logical_w_, logical_h_);
  window_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  // Without an accelerated renderer that can sync, a software one still shows the picture.
  if (!window_renderer_) window_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (window_renderer_)
    screen_texture_ = SDL_CreateTexture(window_renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                        logical_w_, logical_h_);
  // The pointers must go back to null: headless() tests window_, and the destructor would
  // otherwise destroy both a second time.
  if (!window_renderer_ || !screen_texture_) {
    if (window_renderer_) SDL_DestroyRenderer(window_renderer_);
    SDL_DestroyWindow(window_);
    window_renderer_ = nullptr;
    window_ = nullptr;
    return false;
  }
  if (options.fullscreen) set_fullscreen(true);
  return true;
}

// Textures go before their renderer, renderers before the surface or window they draw on, and the
// video subsystem last.
Display::~Display() {
  if (screen_texture_) SDL_DestroyTexture(screen_texture_);
  if (window_renderer_) SDL_DestroyRenderer(window_renderer_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Channels are expected in 0..1, as the casts do not clamp; 0.075 becomes 19. The clear's alpha is
// ignored.
void Display::begin_frame(Color clear) {
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(clear.r * 255), static_cast<Uint8>(clear.g * 255),
                         static_cast<Uint8>(clear.b * 255), 255);
  SDL_RenderClear(renderer_);
}

void Display::end_frame(bool keep) {
  SDL_RenderPresent(renderer_);  // completes the software picture
  if (headless()) {
    if (keep) capture(renderer_, logical_w_, logical_h_);
    return;
  }
  // Surface and texture share the RGB888 format, so the rows are copied without conversion.
  SDL_UpdateTexture(screen_texture_, nullptr, surface_->pixels, surface_->pitch);
  SDL_SetRenderDrawColor(window_renderer_, 0, 0, 0, 255);
  // Clears the whole output to black, since the copy below does not touch the letterbox bars.
  SDL_RenderClear(window_renderer_);
  Letterbox box = letterbox();
  SDL_Rect dst{box.x, box.y, box.width, box.height};
  SDL_RenderCopy(window_renderer_, screen_texture_, nullptr, &dst);
  if (keep) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window_renderer_, &w, &h);
    capture(window_renderer_, w, h);  // before present: afterwards the back buffer is undefined
  }
  SDL_RenderPresent(window_renderer_);
}

// Reads 32-bit pixels and packs them to three bytes: 0xFF204060 is stored as 0x20, 0x40, 0x60. A
// failed read keeps the previous capture and its size.
void Display::capture(SDL_Renderer* from, int w, int h) {
  std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
  if (SDL_RenderReadPixels(from, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0) {
    log_warning(std::string("cannot read the screen: ") + SDL_GetError());
    return;
  }
  captured_.resize(argb.size() * 3);
  for (size_t i = 0; i < argb.size(); ++i) {
    captured_[i * 3] = static_cast<uint8_t>(argb[i] >> 16);
    captured_[i * 3 + 1] = static_cast<uint8_t>(argb[i] >> 8);
    captured_[i * 3 + 2] = static_cast<uint8_t>(argb[i]);
  }
  captured_w_ = w;
  captured_h_ = h;
}

void Display::window_size(int& w, int& h) const {
  w = logical_w_;
  h = logical_h_;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
}

// Worked out from the current output size on each call, so a resize or a change of full screen
// needs no bookkeeping.
Letterbox Display::letterbox() const {
  int w = logical_w_, h = logical_h_;
  if (window_) SDL_GetRendererOutputSize(window_renderer_, &w, &h);
  return Letterbox::fit(w, h, logical_w_, logical_h_, integer_scale_);
}

// In an 800 x 450 window with a 1600 x 900 output, point (400, 225) is output pixel (800, 450);
// the whole-factor box has scale 4 at (32, 18), which gives logical (192, 108).
Vec2 Display::window_to_logical(Vec2 window_point) const {
  if (!window_) return window_point;
  // With high-DPI output the renderer has more pixels than the window has points.
  int win_w = 1, win_h = 1, out_w = 1, out_h = 1;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  SDL_GetRendererOutputSize(window_renderer_, &out_w, &out_h);
  Vec2 output{window_point.x * out_w / std::max(1, win_w), window_point.y * out_h / std::max(1, win_h)};
  return letterbox().to_logical(output);
}

void Display::set_fullscreen(bool on) {
  fullscreen_ = on;
  if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// The surface borrows the pixels of copy, which must outlive it. An array too short for the stated
// size is refused, because SDL would read past its end.
void Display::set_icon(const std::vector<uint32_t>& argb, int width, int height) {
  if (!window_ || width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * height) return;
  std::vector<uint32_t> copy = argb;  // SDL reads the pixels while making the icon
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

// Minimised and maximised windows are refused along with full screen, so a caller gets only an
// ordinary window's place. These early returns leave the outputs unwritten.
bool Display::window_placement(int& x, int& y, int& w, int& h) const {
  if (!window_ || fullscreen_) return false;
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return false;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 && h > 0;
}

void Display::set_cursor_visible(bool visible) {
  if (visible == cursor_visible_) return;
  cursor_visible_ = visible;
  if (window_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace gc
