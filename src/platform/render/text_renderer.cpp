/*
 * Turns text into white textures and caches them by text, size, wrap width and alignment. On a
 * cache miss, render asks choose for a face and scale, opens the font on demand and draws through
 * SDL_ttf, or with the built-in glyphs when no font can be used. end_frame advances the frame
 * counter that dates each use and drops images left unused too long. The cache owns the textures,
 * so callers ask render again each frame instead of keeping or destroying what it returns.
 */
#include "platform/render/text_renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/render/pixel_font.hpp"

namespace gc {
namespace {
constexpr uint64_t kKeepUnusedFrames = 120;
constexpr int kLargestSize = 96;
}  // namespace

std::vector<FontFace> TextRenderer::bitmap_faces_in(const std::string& folder) {
  // The X11 "misc" fixed faces, by cell height. Each has lowercase, digits and punctuation.
  static constexpr std::pair<const char*, int> kFaces[] = {{"5x8", 8},   {"6x10", 10}, {"6x12", 12}, {"6x13", 13},
                                                           {"7x14", 14}, {"9x15", 15}, {"10x20", 20}};
  std::vector<FontFace> found;
  std::error_code ec;
  // The table rises in height, so the result does too, and choose relies on the smallest face
  // being first. The break lists a face once even when both its compressed and plain files exist.
  for (const auto& [name, height] : kFaces)
    for (const char* suffix : {".pcf.gz", ".pcf"}) {
      const std::filesystem::path file = std::filesystem::path(folder) / (std::string(name) + suffix);
      if (std::filesystem::is_regular_file(file, ec)) {
        found.push_back({file.string(), height});
        break;
      }
    }
  return found;
}

std::vector<FontFace> TextRenderer::find_fonts() {
  std::error_code ec;
  // An unset or empty variable, or one that names no regular file, falls through to the search.
  // Height 0 marks the face as scalable for choose and font.
  if (const char* env = std::getenv("GATECRAWL_FONT"); env && *env && std::filesystem::is_regular_file(env, ec))
    return {{env, 0}};
  // The first folder with at least one face supplies the whole set; folders are not merged.
  for (const char* folder : {"/usr/share/fonts/X11/misc", "/usr/share/X11/fonts/misc", "/usr/X11R6/lib/X11/fonts/misc"})
    if (auto faces = bitmap_faces_in(folder); !faces.empty()) return faces;
  static constexpr const char* kScalable[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
  };
  for (const char* path : kScalable)
    if (std::filesystem::is_regular_file(path, ec)) return {{path, 0}};
  return {};
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::vector<FontFace> faces) : renderer_(renderer) {
  // faces_ is filled only once SDL_ttf is running. If TTF_Init fails it stays empty, and choose
  // then picks the pixel font just as it does when no file was found.
  if (!faces.empty() && (TTF_WasInit() || TTF_Init() == 0)) {
    ttf_ready_ = true;
    faces_ = std::move(faces);
  } else {
    log_info("No font file found: labels use the built-in pixel font.");
  }
}

// The SDL renderer must still exist here, because the cached textures belong to it. Fonts are
// closed before TTF_Quit, which shuts down the library they depend on.
TextRenderer::~TextRenderer() {
  for (auto& [key, c] : cache_)
    if (c.image.texture) SDL_DestroyTexture(c.image.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttf_ready_) TTF_Quit();
}

// A label of `size` pixels wants lines about size + 2 pixels high. The tallest bitmap face
// that fits is drawn at its own size; labels taller than twice the tallest face draw a face
// at a whole multiple. Scalable fonts draw at the size itself.
TextRenderer::Choice TextRenderer::choose(int size) const {
  if (faces_.empty()) return {-1, std::max(1, size / (kPixelGlyphHeight + 2))};
  if (faces_.front().height == 0) return {0, 1};
  const int line = size + 2;
  int tallest = 0;
  for (const FontFace& f : faces_) tallest = std::max(tallest, f.height);
  const int scale = std::max(1, line / tallest);
  Choice best{0, scale};  // the smallest face when none fits
  int best_height = 0;
  for (int i = 0; i < static_cast<int>(faces_.size()); ++i) {
    const int h = faces_[i].height * scale;
    // The strict comparison keeps the earlier of two faces with equal height.
    if (h <= line && h > best_height) {
      best = {i, scale};
      best_height = h;
    }
  }
  return best;
}

TTF_Font* TextRenderer::font(int face, int size) {
  // A bitmap face has one strike: SDL_ttf takes the "size" of a fixed-size font as the
  // index of its strike, so 0 it is.
  const int point_size = faces_[face].height == 0 ? size : 0;
  // The key holds the adjusted point size, so a bitmap face is opened once and shared by all label
  // sizes.
  auto key = std::make_pair(face, point_size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(faces_[face].path.c_str(), point_size);
  if (f)
    TTF_SetFontHinting(f, TTF_HINTING_MONO);
  else
    log_warning("cannot open the font " + faces_[face].path + ": " + TTF_GetError());
  // A failed open is stored as null too, so it is neither retried nor logged again for this key.
  fonts_[key] = f;
  return f;
}

TextImage TextRenderer::render(const std::string& text, int size, int wrap_width, int align) {
  if (text.empty()) return {};
  // Clamping comes before the key is built, so sizes 96 and 200 share one cached image.
  size = std::clamp(size, 1, kLargestSize);
  align = wrap_width > 0 ? std::clamp(align, 0, 2) : 0;  // one line needs no placing
  auto key = std::make_tuple(text, size, wrap_width, align);
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    const Choice choice = choose(size);
    // The font is opened here as a test, because render_ttf uses it without a null check. A face
    // that cannot be opened falls back to the pixel font.
    TextImage image = ttf_ready_ && choice.face >= 0 && font(choice.face, size)
                          ? render_ttf(text, choice, size, wrap_width, align)
                          : render_pixel(text, size, wrap_width, align);
    // An image without a texture is cached as well, so a failed drawing is not repeated every
    // frame while the label stays in use.
    it = cache_.emplace(key, Cached{image, frame_}).first;
  }
  it->second.last_used = frame_;
  return it->second.image;
}

namespace {

// A "solid" (unsmoothed, 8-bit palette) text surface as white ink on clear, each pixel
// repeated `scale` times across and down. Index 0 is the background.
SDL_Texture* white_ink_texture(SDL_Renderer* renderer, const SDL_Surface* solid, int scale) {
  const int w = solid->w * scale, h = solid->h * scale;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0);
  const auto* rows = static_cast<const uint8_t*>(solid->pixels);
  // Rows are stepped by pitch, as SDL may pad them beyond the width. At scale 2, destination
  // pixels 4 and 5 both read source pixel 2.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rows[(y / scale) * solid->pitch + x / scale] != 0) pixels[static_cast<size_t>(y) * w + x] = 0xFFFFFFFFu;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace

TextImage TextRenderer::render_ttf(const std::string& text, const Choice& choice, int size, int wrap_width, int align) {
  SDL_Color white{255, 255, 255, 255};
  TTF_Font* f = font(choice.face, size);
  SDL_Surface* s = nullptr;
  if (wrap_width > 0) {
    // Wrapped text comes as one image as wide as the box, so its lines are placed here.
    static constexpr int kTtfAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    // render has already clamped align to 0..2, which keeps this index in range.
    TTF_SetFontWrappedAlign(f, kTtfAlign[align]);
    // The surface is enlarged afterwards, so the wrap width shrinks by the same factor: a 200
    // pixel box at scale 2 wraps at 100. At least 1 is passed, because SDL_ttf takes 0 as wrapping
    // at newlines only.
    s = TTF_RenderUTF8_Solid_Wrapped(f, text.c_str(), white, std::max(1, wrap_width / choice.scale));
    // The font is shared through fonts_, so its alignment is put back for the next user.
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_LEFT);
  } else {
    s = TTF_RenderUTF8_Solid(f, text.c_str(), white);
  }
  if (!s) return {};
  TextImage image;
  // white_ink_texture reads one byte per pixel, so a surface in another format gives no image.
  if (s->format->BytesPerPixel == 1) {
    image.texture = white_ink_texture(renderer_, s, choice.scale);
    image.width = s->w * choice.scale;
    image.height = s->h * choice.scale;
  }
  SDL_FreeSurface(s);
  return image.texture ? image : TextImage{};
}

// The pixel font: glyphs scaled by a whole factor to roughly the asked size.
TextImage TextRenderer::render_pixel(const std::string& text, int size, int wrap_width, int align) {
  int scale = std::max(1, size / (kPixelGlyphHeight + 2));
  int advance = (kPixelGlyphWidth + 1) * scale;
  int line_height = (kPixelGlyphHeight + 2) * scale;
  // Break into lines: explicit newlines, and words past the wrap width.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string para; std::getline(in, para);) {
    std::string line;
    std::istringstream words(para);
    for (std::string w; words >> w;) {
      std::string tried = line.empty() ? w : line + " " + w;
      // A word wider than the box gets a line of its own and is not broken, since an empty line
      // accepts whatever comes.
      if (wrap_width > 0 && !line.empty() && static_cast<int>(tried.size()) * advance > wrap_width) {
        lines.push_back(line);
        line = w;
      } else {
        line = tried;
      }
    }
    // Also runs for a paragraph without words, so a blank line in the text keeps its height.
    lines.push_back(line);
  }
  size_t longest = 0;
  for (const auto& l : lines) longest = std::max(longest, l.size());
  // The width is at least 1 because SDL refuses a texture of zero width, which text of blanks
  // alone would ask for.
  int w = std::max<int>(1, static_cast<int>(longest) * advance);
  int h = static_cast<int>(lines.size()) * line_height;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0);
  for (size_t li = 0; li < lines.size(); ++li) {
    // Lines are placed against the longest line, not the wrap width, so spare is never negative.
    // With a longest line of 10 characters, a centred line of 6 starts 2 advances in.
    int spare = w - static_cast<int>(lines[li].size()) * advance;
    int line_x = align == 1 ? spare / 2 : (align == 2 ? spare : 0);
    for (size_t ci = 0; ci < lines[li].size(); ++ci)
      for (int row = 0; row < kPixelGlyphHeight; ++row) {
        uint8_t bits = pixel_glyph_row(lines[li][ci], row);
        for (int col = 0; col < kPixelGlyphWidth; ++col) {
          // Bit 4 is the leftmost column: col 0 tests 4, col 1 tests 2 and col 2 tests 1.
          if (!(bits & (4 >> col))) continue;
          for (int sy = 0; sy < scale; ++sy)
            for (int sx = 0; sx < scale; ++sx) {
              int x = line_x + static_cast<int>(ci) * advance + col * scale + sx;
              // The extra scale leaves one blank glyph row above the text; the other spare row of
              // line_height falls below it.
              int y = static_cast<int>(li) * line_height + scale + row * scale + sy;
              pixels[static_cast<size_t>(y) * w + x] = 0xFFFFFFFFu;
            }
        }
      }
  }
  TextImage image;
  image.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!image.texture) return {};
  SDL_UpdateTexture(image.texture, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  image.width = w;
  image.height = h;
  return image;
}

void TextRenderer::end_frame() {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // An image last used in frame 10 survives while the counter is at most 130 and goes when it
    // reaches 131.
    if (frame_ - it->second.last_used > kKeepUnusedFrames) {
      if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gc
