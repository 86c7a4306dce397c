#include "platform/render/texture_cache.hpp"

#include <SDL.h>

namespace gc {

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
  for (Entry& e : entries_)
    for (SDL_Texture* t : e.variants)
      if (t) SDL_DestroyTexture(t);
  entries_.clear();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
}

SDL_Texture* TextureCache::make(const SpriteSheet& sheet, bool flash, int mirror) {
  int w = sheet.strip_width(), h = sheet.frame_height, fw = sheet.frame_width;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  std::vector<uint32_t> pixels(sheet.pixels.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int frame = x / fw, fx = x % fw;
      int sx = frame * fw + ((mirror & kHorizontal) ? fw - 1 - fx : fx);
      int sy = (mirror & kVertical) ? h - 1 - y : y;
      uint32_t p = sheet.pixels[static_cast<size_t>(sy) * w + sx];
      pixels[static_cast<size_t>(y) * w + x] = flash ? (p & 0xFF000000u) | 0x00FFFFFFu : p;
    }
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* TextureCache::texture(const SpriteSheet& sheet, bool flash, int mirror) {
  if (sheet.id < 0) return nullptr;
  if (entries_.size() <= static_cast<size_t>(sheet.id)) entries_.resize(sheet.id + 1);
  Entry& e = entries_[sheet.id];
  // A sheet replaced in the library under the same id gets fresh textures.
  if (e.sheet != &sheet || e.revision != sheet.revision) {
    for (SDL_Texture* t : e.variants)
      if (t) SDL_DestroyTexture(t);
    e = Entry{&sheet, sheet.revision, {}};
  }
  SDL_Texture*& slot = e.variants[(flash ? 4 : 0) + (mirror & 3)];
  if (!slot) slot = make(sheet, flash, mirror & 3);
  return slot;
}

SDL_Texture* TextureCache::white() {
  if (!white_) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    uint32_t px = 0xFFFFFFFFu;
    SDL_UpdateTexture(white_, nullptr, &px, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
  return white_;
}

}  // namespace gc
