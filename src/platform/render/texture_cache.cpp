/*
 * Builds SDL textures from sheet pixels in two forms: whole strips at native size, indexed by
 * sheet id, and single frames scaled to an exact size, kept in a map. Both remember the sheet's
 * address and revision and rebuild when either differs. Scaled frames also age out in end_frame,
 * while strips stay until they are replaced or cleared. The cache owns what it hands out, so clear
 * must run while the SDL renderer still exists.
 */
#include "platform/render/texture_cache.hpp"

#include <SDL.h>

namespace gc {

TextureCache::~TextureCache() { clear(); }

namespace {
constexpr uint64_t kKeepUnusedScaledFrames = 120;
}  // namespace

void TextureCache::clear() {
  for (Entry& e : entries_)
    for (SDL_Texture* t : e.variants)
      if (t) SDL_DestroyTexture(t);
  entries_.clear();
  for (auto& [key, s] : scaled_)
    if (s.ready.texture) SDL_DestroyTexture(s.ready.texture);
  scaled_.clear();
  if (white_) SDL_DestroyTexture(white_);
  // Reset so that white() builds a new texture if the cache is used again after clear.
  white_ = nullptr;
}

SDL_Texture* TextureCache::make(const SpriteSheet& sheet, bool flash, int mirror) {
  int w = sheet.strip_width(), h = sheet.frame_height, fw = sheet.frame_width;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  std::vector<uint32_t> pixels(sheet.pixels.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Mirroring works inside each frame, so the frames keep their order in the strip. With
      // frames 16 wide, x 18 is column 2 of frame 1 and reads from 16 + 13 = 29.
      int frame = x / fw, fx = x % fw;
      int sx = frame * fw + ((mirror & kHorizontal) ? fw - 1 - fx : fx);
      int sy = (mirror & kVertical) ? h - 1 - y : y;
      uint32_t p = sheet.pixels[static_cast<size_t>(sy) * w + sx];
      // A flash keeps the alpha and turns the colour white: 0x80123456 becomes 0x80FFFFFF, so the
      // outline stays the same.
      pixels[static_cast<size_t>(y) * w + x] = flash ? (p & 0xFF000000u) | 0x00FFFFFFu : p;
    }
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* TextureCache::texture(const SpriteSheet& sheet, bool flash, int mirror) {
  if (sheet.id < 0) return nullptr;
  // The resize comes before the reference is taken, since growing the vector would leave it
  // dangling.
  if (entries_.size() <= static_cast<size_t>(sheet.id)) entries_.resize(sheet.id + 1);
  Entry& e = entries_[sheet.id];
  // A sheet replaced in the library under the same id gets fresh textures.
  if (e.sheet != &sheet || e.revision != sheet.revision) {
    for (SDL_Texture* t : e.variants)
      if (t) SDL_DestroyTexture(t);
    e = Entry{&sheet, sheet.revision, {}};
  }
  // Eight slots: the mirror bits give 0 to 3 and flash adds 4, so a flash with mirror 2 uses slot
  // 6. A slot left null by a failed creation is tried again on the next call.
  SDL_Texture*& slot = e.variants[(flash ? 4 : 0) + (mirror & 3)];
  if (!slot) slot = make(sheet, flash, mirror & 3);
  return slot;
}

// Nearest-neighbour from pixel centres in 16.16 fixed point: destination pixel i shows source
// pixel (i * step + step / 2) >> 16, the rule of SDL's own scaled copies.
TextureCache::ScaledFrame TextureCache::make_scaled(const SpriteSheet& sheet, int frame, bool flash, int mirror,
                                                    int width, int height) {
  const int fw = sheet.frame_width, fh = sheet.frame_height, strip = sheet.strip_width();
  // Going from 16 to 24 pixels gives a step of 43690: destination pixels 0 and 1 read source 0,
  // and pixel 2 reads source 1. The division rounds down, so the last pixel still falls inside the
  // frame.
  const uint32_t step_x = (static_cast<uint32_t>(fw) << 16) / static_cast<uint32_t>(width);
  const uint32_t step_y = (static_cast<uint32_t>(fh) << 16) / static_cast<uint32_t>(height);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    int sy = static_cast<int>((static_cast<uint32_t>(y) * step_y + step_y / 2) >> 16);
    if (mirror & kVertical) sy = fh - 1 - sy;
    for (int x = 0; x < width; ++x) {
      int sx = static_cast<int>((static_cast<uint32_t>(x) * step_x + step_x / 2) >> 16);
      if (mirror & kHorizontal) sx = fw - 1 - sx;
      const uint32_t p = sheet.pixels[static_cast<size_t>(sy) * strip + frame * fw + sx];
      pixels[static_cast<size_t>(y) * width + x] = flash ? (p & 0xFF000000u) | 0x00FFFFFFu : p;
      // One pixel with alpha below 0xFF is enough to make the whole frame a blended one.
      opaque = opaque && (p >> 24) == 0xFF;
    }
  }
  // An opaque frame is kept in the screen's own pixel format, so a copy at full alpha is a
  // straight row copy instead of a per-pixel conversion.
  const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return {};
  SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return {t, opaque};
}

TextureCache::ScaledFrame TextureCache::scaled_frame(const SpriteSheet& sheet, int frame, bool flash, int mirror,
                                                     int width, int height) {
  if (sheet.id < 0 || frame < 0 || frame >= sheet.frame_count || width <= 0 || height <= 0 || width > kLargestScaled ||
      height > kLargestScaled || sheet.id >= (1 << 20) || frame >= (1 << 16))
    return {};
  // The fields sit side by side: height from bit 0, width from 12, mirror from 24, flash at 26,
  // frame from 27 and id from 43. The checks above keep id within 20 bits and frame within 16;
  // width and height need kLargestScaled to stay below 4096, or keys would collide.
  const uint64_t key = static_cast<uint64_t>(sheet.id) << 43 | static_cast<uint64_t>(frame) << 27 |
                       static_cast<uint64_t>(flash) << 26 | static_cast<uint64_t>(mirror & 3) << 24 |
                       static_cast<uint64_t>(width) << 12 | static_cast<uint64_t>(height);
  Scaled& s = scaled_[key];
  if (s.sheet != &sheet || s.revision != sheet.revision) {
    if (s.ready.texture) SDL_DestroyTexture(s.ready.texture);
    s = Scaled{&sheet, sheet.revision, make_scaled(sheet, frame, flash, mirror & 3, width, height), 0};
  }
  // Set after a rebuild, which writes 0 here; without it, end_frame could drop a frame that was
  // just made.
  s.last_used = frame_;
  return s.ready;
}

void TextureCache::end_frame() {
  ++frame_;
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    // The counter has already moved on, so a frame in use on every tick has an age of 1 here and
    // stays.
    if (frame_ - it->second.last_used > kKeepUnusedScaledFrames) {
      if (it->second.ready.texture) SDL_DestroyTexture(it->second.ready.texture);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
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
