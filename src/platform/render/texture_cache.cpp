#include "platform/render/texture_cache.hpp"

#include <SDL.h>

namespace gc {

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
  for (Entry& e : entries_) {
    if (e.normal) SDL_DestroyTexture(e.normal);
    if (e.flash) SDL_DestroyTexture(e.flash);
  }
  entries_.clear();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
}

SDL_Texture* TextureCache::make(const SpriteSheet& sheet, bool flash) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sheet.strip_width(),
                                     sheet.frame_height);
  if (!t) return nullptr;
  if (flash) {
    std::vector<uint32_t> white(sheet.pixels.size());
    for (size_t i = 0; i < white.size(); ++i) white[i] = (sheet.pixels[i] & 0xFF000000u) | 0x00FFFFFFu;
    SDL_UpdateTexture(t, nullptr, white.data(), sheet.strip_width() * 4);
  } else {
    SDL_UpdateTexture(t, nullptr, sheet.pixels.data(), sheet.strip_width() * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* TextureCache::texture(const SpriteSheet& sheet, bool flash) {
  if (sheet.id < 0) return nullptr;
  if (entries_.size() <= static_cast<size_t>(sheet.id)) entries_.resize(sheet.id + 1);
  Entry& e = entries_[sheet.id];
  // A sheet replaced in the library under the same id gets fresh textures.
  if (e.sheet != &sheet || e.pixel_count != sheet.pixels.size()) {
    if (e.normal) SDL_DestroyTexture(e.normal);
    if (e.flash) SDL_DestroyTexture(e.flash);
    e = Entry{&sheet, sheet.pixels.size(), nullptr, nullptr};
  }
  SDL_Texture*& slot = flash ? e.flash : e.normal;
  if (!slot) slot = make(sheet, flash);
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
