/*
 * Switches a prop's sprites between two sorting orders, driven by a list of the character
 * colliders in its trigger. An entry adds to the list and brings the sprites forward; the exit
 * that empties it puts them back.
 */
#include "player/objectsLayering.hpp"

#include <algorithm>

#include "common/tags.hpp"

GC_REGISTER_COMPONENT(objectsLayering);

void objectsLayering::reflect(gc::Fields<objectsLayering>& f) {
  GC_FIELD(f, s);
  f.shown("inside", [](const objectsLayering& l) { return l.inside(); });
}

void objectsLayering::set_order(int order) {
  for (const auto& r : s)
    if (r) r->sorting_order = order;
}

int objectsLayering::inside() const {
  // References to destroyed colliders can stay listed until a later trigger event, so only live
  // ones count.
  return static_cast<int>(std::count_if(inside_.begin(), inside_.end(), [](const auto& c) { return bool(c); }));
}

void objectsLayering::on_trigger_begin(const gc::Contact& contact) {
  if (contact.other_tag != tags::Player && contact.other_tag != tags::enemy) return;
  std::erase_if(inside_, [](const auto& c) { return !c; });
  inside_.push_back(contact.other_collider);
  set_order(kInFront);
}

// The end is matched by collider, not by tag: a character whose tag changed while inside
// (a dying enemy) still leaves.
void objectsLayering::on_trigger_end(const gc::Contact& contact) {
  auto it = std::find(inside_.begin(), inside_.end(), contact.other_collider);
  // A collider that was not listed on entry leaves the order alone.
  if (it == inside_.end()) return;
  inside_.erase(it);
  // Must come before the empty test, or a destroyed character would keep the prop in front.
  std::erase_if(inside_, [](const auto& c) { return !c; });
  if (inside_.empty()) set_order(kBehind);
}
