#pragma once
// The SDL textures of the sprite sheets, made on first use for one renderer: the sheet as
// drawn or as a white silhouette (flash materials), each frame mirrored or not. Mirrored
// copies let a flipped sprite be a plain copy, far cheaper in software than a flipped one.
// World sprites are also kept ready frame by frame at the size they are drawn (the world is
// drawn at 4/3 of the art's pixel size), opaque ones in the screen's own format, so drawing
// them is a plain 1:1 copy rather than a scaled or blended one; such copies are dropped when
// unused for a while.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/sprite.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace gc {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  enum Mirror : int { kNone = 0, kHorizontal = 1, kVertical = 2 };
  // mirror: kNone, kHorizontal, kVertical or both (each frame mirrored in its place).
  SDL_Texture* texture(const SpriteSheet& sheet, bool flash = false, int mirror = kNone);
  // One frame at `width` x `height` pixels, sampled nearest-neighbour from pixel centres
  // (what a scaled copy of the frame would show); nullptr for sizes past kLargestScaled.
  // `opaque` tells that no pixel of it is see-through (floors and walls): drawn at full alpha
  // it needs no blending, which makes the copy several times cheaper in software.
  struct ScaledFrame {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
  };
  ScaledFrame scaled_frame(const SpriteSheet& sheet, int frame, bool flash, int mirror, int width, int height);
  static constexpr int kLargestScaled = 1024;
  // A 1x1 white texture, for untextured triangles that must still be drawn textured.
  SDL_Texture* white();
  // Drops scaled frames not drawn for a while; called once per frame.
  void end_frame();
  size_t scaled_frames_kept() const { return scaled_.size(); }
  void clear();

 private:
  struct Entry {
    const SpriteSheet* sheet = nullptr;
    int revision = -1;
    SDL_Texture* variants[8] = {};  // index: flash * 4 + mirror
  };
  struct Scaled {
    const SpriteSheet* sheet = nullptr;
    int revision = -1;
    ScaledFrame ready;
    uint64_t last_used = 0;
  };

  SDL_Texture* make(const SpriteSheet& sheet, bool flash, int mirror);
  ScaledFrame make_scaled(const SpriteSheet& sheet, int frame, bool flash, int mirror, int width, int height);
  SDL_Renderer* renderer_;
  std::vector<Entry> entries_;                   // by sheet id
  std::unordered_map<uint64_t, Scaled> scaled_;  // by sheet id, frame, flash, mirror and size
  uint64_t frame_ = 0;
  SDL_Texture* white_ = nullptr;
};

}  // namespace gc
