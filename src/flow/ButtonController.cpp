#include "flow/ButtonController.hpp"

#include <limits>

#include "common/tags.hpp"
#include "weapons/gun_object.hpp"

GC_REGISTER_COMPONENT(ButtonController);

namespace {

// The one of `found` in reach (its canPickUp flag) nearest to `from`, or nullptr.
template <class T>
T* nearest_in_reach(const std::vector<T*>& found, gc::Vec2 from) {
  T* best = nullptr;
  float best_distance = std::numeric_limits<float>::max();
  for (T* candidate : found) {
    if (!candidate->canPickUp) continue;
    const float d = (candidate->transform().position().xy() - from).length();
    if (d < best_distance) {
      best = candidate;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace

void ButtonController::ButtonClick() {
  gc::GameObject* avatar = world().find_with_tag(tags::Player);
  const gc::Vec2 at = avatar ? avatar->transform().position().xy() : gc::Vec2{};
  if (gun_object* weapon = nearest_in_reach(world().find_components<gun_object>(), at)) weapon->pickUp();
}
