#pragma once
// Sprites: pixel-art images made from text grids. A SpriteSheet is one named sprite with all
// its frames side by side in one RGBA strip; a SpriteRef names one frame of it, as scenes do
// ("player/walk:2", or "player/walk" for frame 0).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace gc {

struct SpriteSheet {
  std::string name;     // "player/idle": file path under sprites/ without extension, '/', sprite name
  int id = -1;          // index in the library, stable for the life of the library
  int revision = 0;     // grows each time the library replaces the pixels
  int frame_width = 0;  // pixels
  int frame_height = 0;
  int frame_count = 0;
  float pixels_per_unit = 16;
  Vec2 pivot{0.5f, 0.5f};        // fraction of the frame, x from the left, y from the bottom
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, row-major, width frame_width * frame_count
  int strip_width() const { return frame_width * frame_count; }
  uint32_t pixel(int frame, int x, int y) const { return pixels[y * strip_width() + frame * frame_width + x]; }
};

// A reference to one frame; empty when the name is unknown.
struct SpriteRef {
  std::string name;  // as written, "" for none
  const SpriteSheet* sheet = nullptr;
  int frame = 0;

  explicit operator bool() const { return sheet != nullptr; }
  // Size of the frame in world units at the sheet's pixels per unit.
  Vec2 world_size() const;
  // Size in pixels.
  int width() const { return sheet ? sheet->frame_width : 0; }
  int height() const { return sheet ? sheet->frame_height : 0; }
  // The same sprite at another frame (clamped into range).
  SpriteRef with_frame(int index) const;
  bool operator==(const SpriteRef& o) const { return sheet == o.sheet && frame == o.frame && name == o.name; }
};

// Splits "player/walk:2" into the sheet name and frame; false when the frame part is not a number.
bool split_sprite_name(const std::string& full, std::string& sheet, int& frame);

template <>
struct FieldCodec<SpriteRef> {  // "sheet:frame", "sheet" or null
  static void read(SpriteRef& v, const json& j, FieldContext& ctx);
  static json write(const SpriteRef& v) { return v.name.empty() ? json(nullptr) : json(v.name); }
};

}  // namespace gc
