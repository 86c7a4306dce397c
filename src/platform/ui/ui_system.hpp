#pragma once
// UiSystem: turns the pointer state of the Input system (the mouse and every finger) into
// button clicks and joystick values at the start of each frame, after input polling. It is
// added by install_presentation.
//
// With a controller in use and a menu up (the game shows the cursor whenever it wants
// pointing: pause, summary, shop), the d-pad or a flick of the left stick moves a highlight
// from button to button and A clicks the highlighted one, so menus need no mouse.
//
// F11 toggles full screen here (toggle_fullscreen, player_settings.hpp), so the choice is kept.
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/system.hpp"

namespace gc {

class World;
class Widget;
class Button;
class Joystick;
class Input;

class UiSystem : public System {
 public:
  explicit UiSystem(World& world) : world_(world) {}
  const char* name() const override { return "ui"; }
  void frame_begin() override;

  // Feeds one pointer; ids: -1 the mouse, others touch ids. Positions in logical pixels.
  void pointer_down(int id, Vec2 logical);
  void pointer_moved(int id, Vec2 logical);
  void pointer_up(int id, Vec2 logical);

 private:
  Widget* top_widget_at(Vec2 canvas_point) const;
  void release_lost_widgets();
  void navigate_with_pad(Input& in);
  std::vector<Button*> pad_targets() const;
  World& world_;
  std::vector<Ref<Button>> pressed_;
  std::vector<Ref<Joystick>> held_;
  Ref<Button> focus_;
  Vec2 last_flick_;  // the left stick's direction last frame, so one flick is one step
};

// Whether the pointer (the mouse, or in touch mode any finger) is over a widget of an enabled
// canvas that takes the pointer (raycast_target, and for images not fully transparent).
bool is_pointer_over_ui();
bool is_pointer_over_ui(Vec2 logical);

}  // namespace gc
