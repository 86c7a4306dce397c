// Ready-scaled frames must show exactly what SDL's own scaled copy of the frame shows, or
// switching a sprite between the two paths would shift its pixels.
#include "platform/render/texture_cache.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace gc {
namespace {

// Draws a small sprite sheet into a 64 x 64 surface in memory and reads the pixels back, to
// compare the two ways a TextureCache hands out a frame. The fixture owns the sheet, the surface
// and the software renderer on top of it, and each test builds its own cache on that renderer. One
// test draws a frame both ways and compares the screens; the other follows a scaled frame from its
// first request until the cache drops it.
class TextureCacheTest : public ::testing::Test {
 protected:
  TextureCacheTest()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {
    // A 5 x 3 frame (the second of two) of distinct colours, a see-through corner included.
    sheet.name = "test/scaled";
    sheet.id = 0;
    sheet.frame_width = 5;
    sheet.frame_height = 3;
    sheet.frame_count = 2;
    sheet.pixels.resize(10 * 3);
    // Each channel must stay below 256 or it would spill into its neighbour: the last pixel (x 9,
    // y 2) gets red 225, green 160 and blue 99.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 10; ++x)
        sheet.pixels[y * 10 + x] = 0xFF000000u | (x * 25) << 16 | (y * 80) << 8 | (x + y) * 9;
    sheet.pixels[5] = 0x00000000u;  // frame 1, top-left
  }
  ~TextureCacheTest() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The screen's colours (the unused top byte of its pixels says nothing).
  std::vector<uint32_t> screen() {
    // SDL may hold draw calls back until the present, so the surface is read only after it.
    SDL_RenderPresent(renderer);
    std::vector<uint32_t> out;
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x)
        out.push_back(static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFFu);
    return out;
  }
  void clear() {
    SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
    SDL_RenderClear(renderer);
  }
  SpriteSheet sheet;
  // Must stay declared before renderer, whose initialiser reads it.
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

TEST_F(TextureCacheTest, AReadyScaledFrameMatchesSdlsScaledCopy) {
  TextureCache cache(renderer);
  struct Size {
    int w, h;
  };
  for (int mirror : {0, 1, 2, 3})  // none, horizontal, vertical, both
    for (const Size size : {Size{7, 4}, Size{6, 4}, Size{15, 9}, Size{3, 2}, Size{21, 13}}) {
      const SDL_Rect dst{3, 5, size.w, size.h};
      clear();
      // Frames lie side by side, so frame 1 starts at column 1 x 5.
      const SDL_Rect src{5, 0, 5, 3};
      SDL_RenderCopy(renderer, cache.texture(sheet, false, mirror), &src, &dst);
      const std::vector<uint32_t> scaled_by_sdl = screen();
      clear();
      const TextureCache::ScaledFrame ready = cache.scaled_frame(sheet, 1, false, mirror, size.w, size.h);
      ASSERT_TRUE(ready.texture);
      EXPECT_FALSE(ready.opaque) << "the frame has a see-through pixel";
      SDL_RenderCopy(renderer, ready.texture, nullptr, &dst);
      EXPECT_EQ(screen(), scaled_by_sdl) << "mirror " << mirror << ", " << size.w << " x " << size.h;
    }
}

TEST_F(TextureCacheTest, OpaqueFramesAreMarkedAndUnusedOnesAreDropped) {
  TextureCache cache(renderer);
  const TextureCache::ScaledFrame first = cache.scaled_frame(sheet, 0, false, TextureCache::kNone, 8, 5);
  ASSERT_TRUE(first.texture);
  EXPECT_TRUE(first.opaque);
  EXPECT_EQ(cache.scaled_frame(sheet, 0, false, TextureCache::kNone, 8, 5).texture, first.texture) << "kept while used";
  EXPECT_FALSE(cache.scaled_frame(sheet, 0, false, TextureCache::kNone, TextureCache::kLargestScaled + 1, 5).texture);
  EXPECT_FALSE(cache.scaled_frame(sheet, 2, false, TextureCache::kNone, 8, 5).texture) << "no such frame";
  // The repeated request shares the first entry, and the two refused ones must leave none behind.
  EXPECT_EQ(cache.scaled_frames_kept(), 1u);
  for (int i = 0; i < 100; ++i) cache.end_frame();
  EXPECT_EQ(cache.scaled_frames_kept(), 1u) << "a frame drawn in the last two seconds stays";
  // This makes 200 calls since the last request, against 100 above; the limit lies between the
  // two.
  for (int i = 0; i < 100; ++i) cache.end_frame();
  EXPECT_EQ(cache.scaled_frames_kept(), 0u) << "an animation that scales a sprite must not fill memory";
}

}  // namespace
}  // namespace gc
