#pragma once
// Text to textures. Labels are pixel text: the fixed-size bitmap faces of the X11 "misc"
// fonts (5x8 up to 10x20, Debian's xfonts-base) drawn at their native size, or at a whole
// multiple of it for large labels, never smoothed, so text is as crisp as the art beside it.
// Without those faces a scalable system font (DejaVu Sans and friends) is used unsmoothed,
// and without any font file the built-in pixel font. GATECRAWL_FONT names one font file to
// use instead. Rendered lines are white and kept for a while, so a label that does not change
// costs one texture copy per frame.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace gc {

// A font file and the height of its glyph cells in pixels (0: scalable to any size).
struct FontFace {
  std::string path;
  int height = 0;
};

struct TextImage {
  SDL_Texture* texture = nullptr;  // white on transparent; colour it with colour modulation
  int width = 0, height = 0;       // logical pixels
};

class TextRenderer {
 public:
  // The faces found on this system (see find_fonts).
  explicit TextRenderer(SDL_Renderer* renderer) : TextRenderer(renderer, find_fonts()) {}
  // `faces` empty uses the built-in pixel font.
  TextRenderer(SDL_Renderer* renderer, std::vector<FontFace> faces);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The text at a pixel size; wrap_width > 0 breaks lines to that width. Empty text: no texture.
  // align places the lines of wrapped text inside the image: 0 left, 1 centre, 2 right.
  TextImage render(const std::string& text, int size, int wrap_width = 0, int align = 0);
  // Drops images not used for a while; called once per frame.
  void end_frame();
  // How many rendered images are kept now.
  size_t kept_images() const { return cache_.size(); }
  bool using_system_font() const { return !faces_.empty(); }
  const std::vector<FontFace>& faces() const { return faces_; }

  // The fonts to draw with: $GATECRAWL_FONT when it names a file; else every bitmap face of
  // the usual X11 font folders; else the first scalable system font; else none.
  static std::vector<FontFace> find_fonts();
  // The bitmap faces of one folder, smallest first.
  static std::vector<FontFace> bitmap_faces_in(const std::string& folder);

  // Which face draws a label of `size` pixels, and at what whole-number scale.
  struct Choice {
    int face = -1;  // index into faces(); -1 for the built-in pixel font
    int scale = 1;
  };
  Choice choose(int size) const;

 private:
  TTF_Font* font(int face, int size);
  TextImage render_ttf(const std::string& text, const Choice& choice, int size, int wrap_width, int align);
  TextImage render_pixel(const std::string& text, int size, int wrap_width, int align);

  struct Cached {
    TextImage image;
    uint64_t last_used = 0;
  };
  SDL_Renderer* renderer_;
  std::vector<FontFace> faces_;
  bool ttf_ready_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (face, point size)
  std::map<std::tuple<std::string, int, int, int>, Cached> cache_;
  uint64_t frame_ = 0;
};

}  // namespace gc
