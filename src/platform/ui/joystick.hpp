#pragma once
// Joystick: an on-screen stick. A press (mouse or finger) inside its rectangle takes hold of
// it; while held, the knob follows the pointer up to `radius` canvas pixels from the centre
// and horizontal() / vertical() read the offset as -1..1 (y up); releasing recentres it.
// Values inside dead_zone (a fraction of the radius) read 0.
#include "platform/render/sprite.hpp"
#include "platform/ui/widget.hpp"

namespace gc {

class Joystick : public Widget {
 public:
  SpriteRef base_sprite;
  SpriteRef knob_sprite;
  Color color{1, 1, 1, 1};
  float radius = 24;     // canvas pixels the knob can travel
  float knob_size = 24;  // canvas pixels
  float dead_zone = 0.05f;

  static void reflect(Fields<Joystick>& f);

  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  Vec2 direction() const { return value_; }  // (horizontal, vertical); zero when released
  bool held() const { return pointer_ != kNoPointer; }

  void draw_ui(RenderContext& ctx, const UiBox& box) override;

  // Pointer handling by the UI system (canvas pixels, y up).
  static constexpr int kNoPointer = -1000;
  void pointer_down(int pointer, Vec2 at, const UiBox& box);
  void pointer_moved(Vec2 at, const UiBox& box);
  void pointer_released();
  int pointer() const { return pointer_; }
  // Sets the value as if the knob stood at that offset (tests, scripted play).
  void set_value(Vec2 v);

 private:
  Vec2 value_;
  int pointer_ = kNoPointer;
};

}  // namespace gc
