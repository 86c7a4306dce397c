/*
 * Runs a button's click and draws the button. A click first calls the bindings, which name a
 * component type and method as text and are looked up anew at each call, then the listeners added
 * from code. Drawing picks a colour from the button's state and adds a frame when it is
 * highlighted.
 */
#include "platform/ui/button.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/render_context.hpp"
namespace gc {

GC_REGISTER_COMPONENT_AS(Button, "Button");

void ButtonBinding::reflect(Fields<ButtonBinding>& f) {
  GC_FIELD(f, target);
  GC_FIELD(f, method);
}

bool ButtonBinding::call() const {
  size_t dot = method.find('.');
  GameObject* object = target.get();
  // The text is split at its first dot: "Door.open" looks for a component of type Door and its
  // method open.
  if (object && dot != std::string::npos) {
    std::string type_name = method.substr(0, dot), op = method.substr(dot + 1);
    for (const auto& c : object->components()) {
      if (c->type_name() != type_name) continue;
      auto it = c->type().methods.find(op);
      // The search ends at the first component of the type; a second one of the same type is not
      // tried, and the warning below is given.
      if (it == c->type().methods.end()) break;
      it->second(*c);
      return true;
    }
  }
  log_warning("Button: cannot call " + method + (object ? " on " + object->name() : std::string(" (no target)")));
  return false;
}

void Button::reflect(Fields<Button>& f) {
  GC_FIELD(f, interactable);
  GC_FIELD(f, on_click);
  GC_FIELD(f, pressed_color);
  GC_FIELD(f, disabled_color);
  reflect_image(f);
}

int Button::add_listener(Listener listener) {
  listeners_.push_back({next_id_, std::move(listener)});
  // The number returned is the one just stored; removing a listener does not give its number back.
  return next_id_++;
}

void Button::remove_listener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Button::remove_all_listeners() { listeners_.clear(); }

void Button::click() {
  if (!interactable) return;
  // A listener may change the list (remove all, add one): run the list as it was.
  std::vector<ButtonBinding> bindings = on_click;
  // The copy also keeps a listener's function alive if it removes itself while running. One
  // removed during this click still runs, and one added waits for the next.
  std::vector<Entry> listeners = listeners_;
  for (const auto& b : bindings) b.call();
  for (const auto& l : listeners) l.fn();
}

void Button::draw_ui(RenderContext& ctx, const UiBox& box) {
  // Disabled wins over pressed.
  Color t = !interactable ? disabled_color : (pressed() ? pressed_color : Color{1, 1, 1, 1});
  draw_image(ctx, box, t);
  if (!highlighted_) return;
  // A one-pixel gold frame just outside the button, legible on every panel colour.
  const Color frame{0.96f, 0.81f, 0.34f, 1};
  // With box.x 10 and box.w 100, left is 9 and w is 102, so the right edge is drawn at 110, the
  // first pixel past the box.
  const float left = box.x - 1, top = box.screen_top(ctx.height) - 1, w = box.w + 2, h = box.h + 2;
  fill_rect(ctx, left, top, w, 1, frame);
  fill_rect(ctx, left, top + h - 1, w, 1, frame);
  fill_rect(ctx, left, top, 1, h, frame);
  fill_rect(ctx, left + w - 1, top, 1, h, frame);
}

}  // namespace gc
