#pragma once
// The SDL textures of the sprite sheets, made on first use for one renderer: the sheet as
// drawn, and its white silhouette for flash materials.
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

  SDL_Texture* texture(const SpriteSheet& sheet, bool flash = false);
  // A 1x1 white texture, for untextured triangles that must still be drawn textured.
  SDL_Texture* white();
  void clear();

 private:
  struct Entry {
    const SpriteSheet* sheet = nullptr;
    size_t pixel_count = 0;
    SDL_Texture* normal = nullptr;
    SDL_Texture* flash = nullptr;
  };
  SDL_Texture* make(const SpriteSheet& sheet, bool flash);
  SDL_Renderer* renderer_;
  std::vector<Entry> entries_;  // by sheet id
  SDL_Texture* white_ = nullptr;
};

}  // namespace gc
