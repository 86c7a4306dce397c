#pragma once
// Display: where frames go. The game is always drawn by SDL's software renderer into an
// opaque RGB surface of the logical resolution, so a headless run (no display at all) and a
// window draw the very same pixels. In a window that picture is then uploaded to a texture of
// the window's own renderer, scaled by a whole factor (or, in the fit mode, as large as the
// window allows) and letterboxed. The window cannot be made smaller than the logical screen,
// where the HUD's 8-pixel text is still one window pixel per picture pixel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace gc {

// The game's screen in logical pixels: one room of 18 x 10 units at 16 pixels per unit fits
// with a margin for the interface.
inline constexpr int kLogicalWidth = 384;
inline constexpr int kLogicalHeight = 216;

struct DisplayOptions {
  bool headless = false;
  bool fullscreen = false;
  int logical_width = kLogicalWidth;
  int logical_height = kLogicalHeight;
  std::string title = "Gatecrawl";
  bool integer_scale = true;
  // The window's last place and size; width 0 = centred at the default size. A place that no
  // display shows any more is dropped for the centre.
  int window_x = 0, window_y = 0, window_width = 0, window_height = 0;
};

// The whole-factor letterbox of a logical screen inside an output of the given size.
struct Letterbox {
  float scale = 1;   // a whole number unless fitted
  int x = 0, y = 0;  // top-left of the picture in output pixels
  int width = 0, height = 0;
  // integer: the largest whole factor (at least 1); else the largest factor that fits.
  static Letterbox fit(int output_w, int output_h, int logical_w, int logical_h, bool integer = true);
  // Output pixel -> logical pixel (may lie outside the picture).
  Vec2 to_logical(Vec2 output) const;
};

class Display {
 public:
  // Opens a window, or the headless surface when asked or when no window can be opened
  // (then window_error() says why; whether to go on without one is the caller's choice).
  // Never returns null.
  static std::unique_ptr<Display> open(const DisplayOptions& options);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool headless() const { return window_ == nullptr; }
  // Why a window that was asked for could not be opened; "" when one opened or none was asked.
  const std::string& window_error() const { return window_error_; }
  // The renderer everything is drawn with (software, onto the logical surface).
  SDL_Renderer* renderer() const { return renderer_; }
  // The picture itself (RGB888), for drawing code that writes pixels directly.
  SDL_Surface* surface() const { return surface_; }
  SDL_Window* window() const { return window_; }
  int logical_width() const { return logical_w_; }
  int logical_height() const { return logical_h_; }

  // Starts a frame: the logical canvas becomes the target and is cleared.
  void begin_frame(Color clear);
  // Puts the canvas on screen; with capture the shown picture is kept for a screenshot
  // (read before presenting, the only moment it is defined).
  void end_frame(bool capture);
  // The last captured picture, RGB rows top to bottom.
  const std::vector<uint8_t>& captured() const { return captured_; }
  int captured_width() const { return captured_w_; }
  int captured_height() const { return captured_h_; }

  // Window coordinates (as SDL mouse events give them) -> logical pixels.
  Vec2 window_to_logical(Vec2 window_point) const;
  void window_size(int& w, int& h) const;
  Letterbox letterbox() const;

  void set_fullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void toggle_fullscreen() { set_fullscreen(!fullscreen_); }
  void set_cursor_visible(bool visible);
  void set_integer_scale(bool on) { integer_scale_ = on; }
  bool integer_scale() const { return integer_scale_; }
  // The window's icon from 0xAARRGGBB pixels, rows top to bottom (nothing headless).
  void set_icon(const std::vector<uint32_t>& argb, int width, int height);
  // Where the window is and how large, when windowed (not full screen); false headless.
  bool window_placement(int& x, int& y, int& w, int& h) const;

 private:
  Display() = default;
  bool open_window(const DisplayOptions& options);
  void open_surface();
  void capture(SDL_Renderer* from, int w, int h);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* window_renderer_ = nullptr;  // window mode: shows the picture
  SDL_Texture* screen_texture_ = nullptr;    // window mode: the picture on the window's renderer
  SDL_Renderer* renderer_ = nullptr;         // software, draws the picture
  SDL_Surface* surface_ = nullptr;           // the RGB888 picture
  int logical_w_ = kLogicalWidth, logical_h_ = kLogicalHeight;
  bool fullscreen_ = false;
  bool integer_scale_ = true;
  bool cursor_visible_ = true;
  bool video_initialised_ = false;
  std::string window_error_;
  std::vector<uint8_t> captured_;
  int captured_w_ = 0, captured_h_ = 0;
};

}  // namespace gc
