/*
 * Turns mouse, touch and gamepad input into button clicks and joystick movement, once per frame. A
 * press goes to the top widget under the pointer, which is then remembered in pressed_ or held_
 * together with the pointer's id, so several fingers can work different widgets at once. Moves and
 * releases are matched by that id. Before new input is read, widgets that have left the screen are
 * let go. The gamepad works apart from this, moving a highlight between reachable buttons and
 * clicking the one in focus.
 */
#include "platform/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/view.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/player_settings.hpp"

namespace gc {
namespace {

constexpr int kMousePointer = -1;

Vec2 to_canvas(Vec2 logical) { return screen_to_canvas(logical, screen_height()); }

bool usable(const Component* c) { return c && c->active_and_enabled(); }

}  // namespace

// The list is in drawing order, so going through it backwards meets the widget drawn last, on top,
// first.
Widget* UiSystem::top_widget_at(Vec2 canvas_point) const {
  std::vector<Widget*> widgets = canvas_widgets(world_);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    if ((*it)->takes_pointer() && (*it)->box().contains(canvas_point)) return *it;
  return nullptr;
}

// Only the top widget is tried: a button that is not interactable, or an image over a button,
// swallows the press. A button or stick already held by one pointer ignores a second.
void UiSystem::pointer_down(int id, Vec2 logical) {
  Vec2 at = to_canvas(logical);
  Widget* top = top_widget_at(at);
  if (auto* button = dynamic_cast<Button*>(top); button && button->interactable && !button->pressed()) {
    button->pointer_down(id);
    pressed_.push_back(button);
  } else if (auto* stick = dynamic_cast<Joystick*>(top); stick && !stick->held()) {
    stick->pointer_down(id, at, stick->box());
    held_.push_back(stick);
  }
}

void UiSystem::pointer_moved(int id, Vec2 logical) {
  // The box is worked out again at each move, so a stick whose rectangle changes while held still
  // measures from its present centre.
  for (auto& ref : held_)
    if (Joystick* s = ref.get(); s && s->pointer() == id) s->pointer_moved(to_canvas(logical), s->box());
}

void UiSystem::pointer_up(int id, Vec2 logical) {
  Vec2 at = to_canvas(logical);
  // A copy is walked because the loop erases from pressed_ and a click may run code that changes
  // it. A button destroyed by an earlier click gives a null pointer and is skipped.
  std::vector<Ref<Button>> pressed = pressed_;
  for (auto& ref : pressed) {
    Button* b = ref.get();
    if (!b || b->pressing_pointer() != id) continue;
    // The button is released and forgotten before its click runs, so listeners find it no longer
    // pressed.
    b->pointer_released();
    std::erase(pressed_, ref);
    // A click needs the release over the same button, still live and still on screen.
    if (usable(b) && b->box().contains(at) && top_widget_at(at) == b) b->click();
  }
  for (auto& ref : held_)
    if (Joystick* s = ref.get(); s && s->pointer() == id) s->pointer_released();
  std::erase_if(held_, [](const Ref<Joystick>& r) { return !r || !r->held(); });
}

// Lets go of buttons and sticks that were hidden, disabled or destroyed while held. Otherwise a
// stick would keep its last value, and a button would still count as pressed when shown again and
// refuse new presses. No click comes of it.
void UiSystem::release_lost_widgets() {
  std::vector<Widget*> live = canvas_widgets(world_);
  auto on_screen = [&](Widget* w) { return std::find(live.begin(), live.end(), w) != live.end(); };
  for (auto& ref : pressed_)
    if (Button* b = ref.get(); b && !on_screen(b)) b->pointer_released();
  std::erase_if(pressed_, [](const Ref<Button>& r) { return !r || !r->pressed(); });
  for (auto& ref : held_)
    if (Joystick* s = ref.get(); s && !on_screen(s)) s->pointer_released();
  std::erase_if(held_, [](const Ref<Joystick>& r) { return !r || !r->held(); });
}

void UiSystem::frame_begin() {
  release_lost_widgets();
  Input* in = world_.system<Input>();
  if (!in) return;
  // F11 is full screen everywhere, through the stored choice like the settings panel's switch.
  if (in->get_key_down(Key::F11)) toggle_fullscreen(world_);
  Vec2 mouse = in->mouse_position();
  // Down, move and up are handled in this order, so a press and release that arrive in the same
  // frame still make a click.
  if (in->get_mouse_button_down(MouseButton::left)) pointer_down(kMousePointer, mouse);
  if (in->get_mouse_button(MouseButton::left)) pointer_moved(kMousePointer, mouse);
  if (in->get_mouse_button_up(MouseButton::left)) pointer_up(kMousePointer, mouse);
  for (const TouchPoint& t : in->touches()) {
    switch (t.phase) {
      case TouchPhase::began:
        pointer_down(t.id, t.position);
        break;
      case TouchPhase::moved:
      case TouchPhase::stationary:
        pointer_moved(t.id, t.position);
        break;
      case TouchPhase::ended:
        pointer_up(t.id, t.position);
        break;
    }
  }
  navigate_with_pad(*in);
}

// Buttons the highlight can land on: interactable, on screen and not under another widget
// (the buttons of a panel covered by another panel are out of reach, as for the mouse).
std::vector<Button*> UiSystem::pad_targets() const {
  // A button is tested at its centre: one covered there is left out even if its edges show, and
  // one covered only at an edge stays in.
  std::vector<Button*> out;
  for (Widget* w : canvas_widgets(world_)) {
    auto* b = dynamic_cast<Button*>(w);
    if (b && b->interactable && usable(b) && b->takes_pointer() && top_widget_at(b->box().center()) == b)
      out.push_back(b);
  }
  return out;
}

void UiSystem::navigate_with_pad(Input& in) {
  Button* focused = focus_.get();
  const bool menu_up = in.pad_connected() && in.cursor_visible() && in.device_in_use() == Device::pad;
  // Dropping the focus when the pad is not steering a menu makes the next menu start from its
  // first choice.
  if (!menu_up) {
    if (focused) focused->set_highlighted(false);
    focus_ = nullptr;
    return;
  }
  const std::vector<Button*> targets = pad_targets();
  // The focused button may have been hidden, covered or made not interactable since the last
  // frame.
  if (focused && std::find(targets.begin(), targets.end(), focused) == targets.end()) {
    focused->set_highlighted(false);
    focused = nullptr;
  }
  if (!focused && !targets.empty()) {
    // The top-most button (then the left-most): a panel's first choice.
    focused = *std::min_element(targets.begin(), targets.end(), [](Button* a, Button* b) {
      Vec2 ca = a->box().center(), cb = b->box().center();
      // Canvas y points up, so the greater y is the higher button.
      return ca.y != cb.y ? ca.y > cb.y : ca.x < cb.x;
    });
  }
  // One step per press of the d-pad or per flick of the stick out of its rest.
  Vec2 step;
  // Later checks override earlier ones, so one step is taken even when several directions go down
  // in the same frame.
  if (in.get_pad_button_down(PadButton::DpadUp)) step = {0, 1};
  if (in.get_pad_button_down(PadButton::DpadDown)) step = {0, -1};
  if (in.get_pad_button_down(PadButton::DpadLeft)) step = {-1, 0};
  if (in.get_pad_button_down(PadButton::DpadRight)) step = {1, 0};
  Vec2 stick = in.left_stick();
  Vec2 flick;
  // The stick is reduced to one of four directions by its longer axis: (0.6, 0.7) is up. Within
  // 0.5 on both axes it is at rest and flick stays zero.
  if (std::abs(stick.x) > 0.5f || std::abs(stick.y) > 0.5f)
    flick = std::abs(stick.x) > std::abs(stick.y) ? Vec2{stick.x > 0 ? 1.0f : -1.0f, 0}
                                                  : Vec2{0, stick.y > 0 ? 1.0f : -1.0f};
  // Holding the stick gives the same flick each frame and moves once; a return to rest or a change
  // of direction allows the next step.
  if (flick != last_flick_ && (flick.x != 0 || flick.y != 0)) step = flick;
  last_flick_ = flick;
  if (focused && (step.x != 0 || step.y != 0)) {
    const Vec2 from = focused->box().center();
    Button* best = nullptr;
    float best_score = 0;
    for (Button* b : targets) {
      const Vec2 d = b->box().center() - from;
      const float along = d.x * step.x + d.y * step.y;
      // Leaves out the focused button itself and those level with it or behind it. With nothing
      // ahead the focus stays where it is.
      if (along <= 0.5f) continue;
      const float across = std::abs(d.x * step.y - d.y * step.x);
      // Going right from (100, 100), a button at (140, 100) scores 40 and one at (120, 115) scores
      // 20 + 2 * 15 = 50, so the farther one straight ahead wins. On a tie the one drawn earlier
      // is kept.
      const float score = along + 2 * across;  // straight ahead first
      if (!best || score < best_score) {
        best = b;
        best_score = score;
      }
    }
    if (best) focused = best;
  }
  // focus_ still holds last frame's button here, so its frame is removed before the new one is
  // stored.
  if (Button* old = focus_.get(); old && old != focused) old->set_highlighted(false);
  focus_ = focused;
  if (!focused) return;
  focused->set_highlighted(true);
  if (in.get_pad_button_down(PadButton::A)) {
    // The press is consumed before the click, so it is already spent when the click's operations
    // run.
    in.consume_pad_press(PadButton::A);
    focused->click();
  }
}

// Any widget that takes the pointer counts, a plain image as well as a button, so drawing order
// does not matter here.
bool is_pointer_over_ui(Vec2 logical) {
  World* w = World::current();
  if (!w) return false;
  Vec2 at = to_canvas(logical);
  for (Widget* widget : canvas_widgets(*w))
    if (widget->takes_pointer() && widget->box().contains(at)) return true;
  return false;
}

bool is_pointer_over_ui() {
  World* w = World::current();
  Input* in = w ? w->system<Input>() : nullptr;
  if (!in) return false;
  // The mouse position is tested first; touches are looked at only in touch mode, and one finger
  // over a widget is enough.
  if (is_pointer_over_ui(in->mouse_position())) return true;
  if (in->touch_mode())
    for (const TouchPoint& t : in->touches())
      if (is_pointer_over_ui(t.position)) return true;
  return false;
}

}  // namespace gc
