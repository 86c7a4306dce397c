#pragma once
// Camera: an orthographic camera in world units. The main camera (the first enabled one with
// `main` set, on an active object) decides what the screen shows and converts pointer
// positions to world coordinates. Shakes are one-shot: magnitude (world units at full
// strength, times position_influence), roughness (how fast it jitters), fade-in and fade-out.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/view.hpp"

namespace gc {

// The player's screen-shake setting, 0 (off) to 1 (full): a world service that scales every
// shake as it starts, whoever asks for it.
struct ShakeStrength {
  float value = 1;
};

class Camera : public Component {
 public:
  float size = 6.75f;  // half the visible height in world units (216 px at 16 px per unit)
  bool main = true;
  Color background{0.075f, 0.063f, 0.090f, 1};
  float position_influence = 0.25f;  // world units of offset per unit of shake magnitude

  static void reflect(Fields<Camera>& f);

  // The main camera of the running world (the first enabled one with `main` set, on an active
  // object that is not being destroyed), or nullptr.
  static Camera* main_camera();

  // Scaled by the world's ShakeStrength; at strength 0 the shake is not taken at all.
  void shake_once(float magnitude, float roughness, float fade_in, float fade_out);
  bool shaking() const { return !shakes_.empty(); }
  Vec2 shake_offset() const { return shake_offset_; }

  // View over a screen of the given logical size (the render system's by default).
  View view() const;
  View view(int logical_width, int logical_height) const;
  Vec2 screen_to_world(Vec2 logical) const { return view().to_world(logical); }
  Vec2 world_to_screen(Vec2 world) const { return view().to_screen(world); }
  float pixels_per_unit(int logical_height) const { return logical_height / (2 * size); }

  void on_frame() override;

 private:
  struct Shake {
    float magnitude, roughness, fade_in, fade_out;
    float age = 0;
    float tick;
  };
  void advance_shakes(float dt);
  std::vector<Shake> shakes_;
  Vec2 shake_offset_;
  float next_tick_seed_ = 0;
};

// Helpers for the input side: logical pixels <-> world through the main camera (identity
// when there is none).
Vec2 logical_to_world(Vec2 logical);
Vec2 world_to_logical(Vec2 world);
// The one-shot shake of the main camera (no camera: nothing).
void shake_camera(float magnitude, float roughness, float fade_in, float fade_out);

}  // namespace gc
