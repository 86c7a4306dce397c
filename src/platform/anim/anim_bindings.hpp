#pragma once
// How animation tracks reach the renderers: the sprite frame and colour of an object's sprite
// renderer or image, and whether its renderers draw at all. The render side installs these
// (world.service<gc::AnimBindings>()); each returns false when the object has nothing to
// animate that way.
#include <functional>
#include <string>

#include "platform/core/math.hpp"

namespace gc {

class GameObject;

struct AnimBindings {
  std::function<bool(GameObject&, const std::string& sprite_name)> set_sprite;
  std::function<bool(GameObject&, const Color&)> set_color;
  std::function<bool(GameObject&, bool drawn)> set_drawn;
};

}  // namespace gc
