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

std::string TextRenderer::find_system_font() {
  static const char* const kCandidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
  };
  std::error_code ec;
  if (const char* env = std::getenv("GATECRAWL_FONT"); env && *env && std::filesystem::is_regular_file(env, ec))
    return env;
  for (const char* path : kCandidates)
    if (std::filesystem::is_regular_file(path, ec)) return path;
  return "";
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::string& path) : renderer_(renderer) {
  if (!path.empty() && (TTF_WasInit() || TTF_Init() == 0)) {
    ttf_ready_ = true;
    font_path_ = path;
  } else {
    log_info("No system font found: labels use the built-in pixel font.");
  }
}

TextRenderer::~TextRenderer() {
  for (auto& [key, c] : cache_)
    if (c.image.texture) SDL_DestroyTexture(c.image.texture);
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* TextRenderer::font(int size) {
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(font_path_.c_str(), size);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  else log_warning("cannot open the font " + font_path_ + ": " + TTF_GetError());
  fonts_[size] = f;
  return f;
}

TextImage TextRenderer::render(const std::string& text, int size, int wrap_width, int align) {
  if (text.empty()) return {};
  size = std::clamp(size, 1, kLargestSize);
  align = wrap_width > 0 ? std::clamp(align, 0, 2) : 0;  // one line needs no placing
  auto key = std::make_tuple(text, size, wrap_width, align);
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    TextImage image = ttf_ready_ && font(size) ? render_ttf(text, size, wrap_width, align)
                                               : render_pixel(text, size, wrap_width, align);
    it = cache_.emplace(key, Cached{image, frame_}).first;
  }
  it->second.last_used = frame_;
  return it->second.image;
}

TextImage TextRenderer::render_ttf(const std::string& text, int size, int wrap_width, int align) {
  SDL_Color white{255, 255, 255, 255};
  TTF_Font* f = font(size);
  SDL_Surface* s = nullptr;
  if (wrap_width > 0) {
    // Wrapped text comes as one image as wide as the box, so its lines are placed here.
    static const int kTtfAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(f, kTtfAlign[align]);
    s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, wrap_width);
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_LEFT);
  } else {
    s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
  }
  if (!s) return {};
  TextImage image;
  image.texture = SDL_CreateTextureFromSurface(renderer_, s);
  image.width = s->w;
  image.height = s->h;
  SDL_FreeSurface(s);
  if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  return image;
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
      if (wrap_width > 0 && !line.empty() && static_cast<int>(tried.size()) * advance > wrap_width) {
        lines.push_back(line);
        line = w;
      } else {
        line = tried;
      }
    }
    lines.push_back(line);
  }
  size_t longest = 0;
  for (const auto& l : lines) longest = std::max(longest, l.size());
  int w = std::max<int>(1, static_cast<int>(longest) * advance);
  int h = static_cast<int>(lines.size()) * line_height;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0);
  for (size_t li = 0; li < lines.size(); ++li) {
    int spare = w - static_cast<int>(lines[li].size()) * advance;
    int line_x = align == 1 ? spare / 2 : (align == 2 ? spare : 0);
    for (size_t ci = 0; ci < lines[li].size(); ++ci)
      for (int row = 0; row < kPixelGlyphHeight; ++row) {
        uint8_t bits = pixel_glyph_row(lines[li][ci], row);
        for (int col = 0; col < kPixelGlyphWidth; ++col) {
          if (!(bits & (4 >> col))) continue;
          for (int sy = 0; sy < scale; ++sy)
            for (int sx = 0; sx < scale; ++sx) {
              int x = line_x + static_cast<int>(ci) * advance + col * scale + sx;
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
    if (frame_ - it->second.last_used > kKeepUnusedFrames) {
      if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gc
