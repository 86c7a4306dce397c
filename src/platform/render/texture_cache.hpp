#pragma once
// The SDL textures of the sprite sheets, made on first use for one renderer: the sheet as
// drawn or as a white silhouette (flash materials), each frame mirrored or not. Mirrored
// copies let a flipped sprite be a plain copy, far cheaper in software than a flipped one.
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
  // A 1x1 white texture, for untextured triangles that must still be drawn textured.
  SDL_Texture* white();
  void clear();

 private:
  struct Entry {
    const SpriteSheet* sheet = nullptr;
    int revision = -1;
    SDL_Texture* variants[8] = {};  // index: flash * 4 + mirror
  };
  SDL_Texture* make(const SpriteSheet& sheet, bool flash, int mirror);
  SDL_Renderer* renderer_;
  std::vector<Entry> entries_;  // by sheet id
  SDL_Texture* white_ = nullptr;
};

}  // namespace gc
