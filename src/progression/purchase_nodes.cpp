/*
 * Supplies the steps that the header's templates string together for a node. At the start the
 * screen's parts and the node's images are collected; a view then swaps the preview and sets the
 * purchase button; a purchase reads the bank, rings up and writes the bank back. Nothing about a
 * node is remembered here: the bank lives in the settings store, and a preview is recognised by
 * its ToDestruct component.
 */
#include "progression/purchase_nodes.hpp"

#include "audio/AudioManager.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "items/Inventory.hpp"
#include "player/player.hpp"
#include "progression/SkillUI.hpp"
#include "progression/progress_keys.hpp"
#include "props/ToDestruct.hpp"

namespace purchase_nodes {

namespace {
constexpr float kPreviewScale = 0.6f;

// Null both when no object has the tag and when the object found lacks a T, so callers need one
// test.
template <class T>
T* tagged(gc::World& world, const char* tag) {
  gc::GameObject* o = world.find_with_tag(tag);
  return o ? o->get_component<T>() : nullptr;
}
}  // namespace

const ScreenTags& skill_screen() {
  static const ScreenTags t{tags::slot, tags::describe_skill, tags::name_skill, tags::cost_skill, tags::purchase_skill};
  return t;
}

const ScreenTags& shop_screen() {
  static const ScreenTags t{tags::slot1, tags::describe_item1, tags::name_item1, tags::cost_item1,
                            tags::purchase_item1};
  return t;
}

Parts find(gc::World& world, const ScreenTags& t) {
  Parts p;
  p.slot = world.find_with_tag(t.slot);
  p.description = world.find_with_tag(t.description);
  p.title = tagged<gc::Text>(world, t.title);
  p.cost = tagged<gc::Text>(world, t.cost);
  p.purchase = tagged<gc::Button>(world, t.purchase);
  return p;
}

std::vector<gc::Ref<gc::Image>> images_of(gc::GameObject& node) {
  std::vector<gc::Ref<gc::Image>> out;
  for (gc::Image* image : node.get_components_in_children<gc::Image>(true)) out.emplace_back(image);
  return out;
}

// Nodes keep this list from their start and paint again later, so each reference is tested before
// use.
void paint_arrows(const std::vector<gc::Ref<gc::Image>>& images, gc::Color colour) {
  for (const auto& image : images)
    if (image && image->game_object().tag() == tags::arrow) image->color = colour;
}

gc::GameObject* show_preview(gc::World& world, const gc::TemplateRef& preview, gc::GameObject* slot) {
  // All of them, not the first found: a preview left by another screen (the gramophone's)
  // would otherwise be taken in place of this screen's, and two would stay side by side.
  for (ToDestruct* old : world.find_components<ToDestruct>()) world.destroy(&old->game_object());
  // Tested after the loop, so a node without a template still clears the previous preview.
  if (!slot || !preview) return nullptr;
  gc::GameObject* shown = world.instantiate(preview, {0, 0, 0}, {}, slot);
  if (!shown) return nullptr;
  shown->transform().set_local_scale({kPreviewScale, kPreviewScale, kPreviewScale});
  // The loop above finds previews by this component; without it the next call would miss this one.
  shown->add_component<ToDestruct>();
  shown->transform().set_local_position({0, 0, 0});
  return shown;
}

std::string cost_label(State state, const std::string& prerequisite_name, float cost) {
  switch (state) {
    case State::locked:
      return "You have to unlock " + prerequisite_name;
    case State::owned:
      return "UNLOCKED";
    case State::for_sale:
      break;
  }
  return "Cost: " + gc::int_text(cost) + " EXP";
}

void show_state(const Parts& parts, const SkillUI* locked_by, bool bought, float cost, const StateColours& colours) {
  // Locked wins over owned, even for a bought node. The colour below repeats the same order and
  // must change with it.
  const State state = locked_by ? State::locked : bought ? State::owned : State::for_sale;
  const gc::Color colour = locked_by ? colours.locked : bought ? colours.owned : colours.for_sale;
  if (parts.purchase) {
    // The bank is not consulted: at cost 500 with 300 banked the button still takes clicks, and
    // spend() refuses.
    parts.purchase->interactable = state == State::for_sale;
    parts.purchase->color = colour;
  }
  if (parts.cost) parts.cost->text = cost_label(state, locked_by ? locked_by->skill_name : "", cost);
}

// A stored bank outside 0 to 1e9 reads as 0, and a purchase then starts from that 0.
float bank() { return progress::read(progress::experience_bank); }
void set_bank(float value) { progress::write(progress::experience_bank, value); }

void ring_up() {
  if (AudioManager* registry = AudioManager::instance()) registry->Play(sounds::buy_sound);
  gc::log_debug("bought");
}

// An object without a SkillUI counts as no prerequisite, so it never locks the node.
SkillUI* unmet_prerequisite(const gc::GameObject* prev_button) {
  if (!prev_button) return nullptr;
  SkillUI* before = prev_button->get_component<SkillUI>();
  return before && !before->bought ? before : nullptr;
}

void refresh(gc::World& world, bool skill) {
  if (gc::GameObject* avatar = world.find_with_tag(tags::Player))
    if (auto* p = avatar->get_component<player>()) {
      p->UpdateExp();
      if (skill) p->Check();
    }
  if (!skill) return;
  // Reached even when no avatar was found, so the backpack does not depend on one.
  if (auto* backpack = world.find_component<Inventory>()) backpack->CheckSize();
}

}  // namespace purchase_nodes
