#include "items/slot_label.hpp"

#include "platform/ui/text.hpp"

namespace backpack {

namespace {
// Hidden labels count too: a frame switched off by a smaller backpack still keeps its text.
gc::Text* first_label(const gc::GameObject* slot) {
  return slot ? slot->get_component_in_children<gc::Text>(true) : nullptr;
}
}  // namespace

std::string ammo_label(const std::string& item_name, int ammo_amount) {
  return item_name + " ammo x" + std::to_string(ammo_amount);
}

void set_slot_label(gc::GameObject* slot, const std::string& text) {
  if (gc::Text* label = first_label(slot)) label->text = text;
}

std::string slot_label(const gc::GameObject* slot) {
  gc::Text* label = first_label(slot);
  return label ? label->text : "";
}

}  // namespace backpack
