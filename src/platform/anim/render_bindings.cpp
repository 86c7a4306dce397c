// The renderers animation tracks reach by default: sprite renderers, UI images and labels.
#include "platform/anim/render_bindings.hpp"

#include "platform/core/world.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace gc {
namespace {

SpriteRef lookup(GameObject& object, const std::string& name) {
  SpriteLibrary& library = object.world().service<SpriteLibrary>();
  library.ensure_loaded(object.world());
  return library.get(name);  // an unknown name draws nothing and is reported once
}

bool set_sprite(GameObject& object, const std::string& name) {
  if (auto* sr = object.get_component<SpriteRenderer>()) {
    sr->sprite = lookup(object, name);
    return true;
  }
  if (auto* image = object.get_component<Image>()) {
    image->sprite = lookup(object, name);
    return true;
  }
  return false;
}

bool set_color(GameObject& object, const Color& color) {
  if (auto* sr = object.get_component<SpriteRenderer>()) {
    sr->color = color;
    return true;
  }
  if (auto* image = object.get_component<Image>()) {
    image->color = color;
    return true;
  }
  if (auto* text = object.get_component<Text>()) {
    text->color = color;
    return true;
  }
  return false;
}

// Every renderer of the object, widgets included: a switched-off one is left out of the
// frame altogether, where a transparent one would still be walked and drawn.
bool set_drawn(GameObject& object, bool drawn) {
  bool any = false;
  for (const auto& c : object.components())
    if (auto* r = dynamic_cast<Renderer*>(c.get())) {
      r->set_enabled(drawn);
      any = true;
    }
  return any;
}

}  // namespace

const AnimBindings& render_bindings() {
  static const AnimBindings bindings{set_sprite, set_color, set_drawn};
  return bindings;
}

}  // namespace gc
