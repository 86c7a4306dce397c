#pragma once
// What a contact hook is told about the other side of a contact.
#include <string>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace gc {

class GameObject;
class Component;

struct Contact {
  Ref<Component> other_collider;  // the other collider component (physics module's Collider)
  Ref<GameObject> other;          // the object carrying that collider
  std::string other_tag;          // its tag at the moment of the contact
  Vec2 point{};                   // a contact point in world units (solid contacts)
  Vec2 normal{};                  // from this object toward the other (solid contacts)
};

}  // namespace gc
