#pragma once
// Text to textures: SDL2_ttf with a system font found at run time (DejaVu Sans and friends),
// or the built-in pixel font when none is found. Rendered lines are white and kept for a
// while, so a label that does not change costs one texture copy per frame.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace gc {

struct TextImage {
  SDL_Texture* texture = nullptr;  // white on transparent; colour it with colour modulation
  int width = 0, height = 0;       // logical pixels
};

class TextRenderer {
 public:
  // font_path "" uses the built-in pixel font; the default finds a system font.
  explicit TextRenderer(SDL_Renderer* renderer) : TextRenderer(renderer, find_system_font()) {}
  TextRenderer(SDL_Renderer* renderer, const std::string& font_path);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The text at a pixel size; wrap_width > 0 breaks lines to that width. Empty text: no texture.
  // align places the lines of wrapped text inside the image: 0 left, 1 centre, 2 right.
  TextImage render(const std::string& text, int size, int wrap_width = 0, int align = 0);
  // Drops images not used for a while; called once per frame.
  void end_frame();
  bool using_system_font() const { return !font_path_.empty(); }
  const std::string& font_path() const { return font_path_; }

  // The first font file of the usual system places that exists ("" when none).
  static std::string find_system_font();

 private:
  TTF_Font* font(int size);
  TextImage render_ttf(const std::string& text, int size, int wrap_width, int align);
  TextImage render_pixel(const std::string& text, int size, int wrap_width, int align);

  struct Cached {
    TextImage image;
    uint64_t last_used = 0;
  };
  SDL_Renderer* renderer_;
  std::string font_path_;
  bool ttf_ready_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, int, int>, Cached> cache_;
  uint64_t frame_ = 0;
};

}  // namespace gc
