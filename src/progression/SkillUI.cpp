#include "progression/SkillUI.hpp"

#include "platform/store/settings_store.hpp"
#include "progression/purchase_nodes.hpp"

GC_REGISTER_COMPONENT(SkillUI);

void SkillUI::reflect(gc::Fields<SkillUI>& f) {
  GC_FIELD(f, ButtonClick);
  GC_FIELD(f, button);
  GC_FIELD(f, describe_skill_text);
  GC_FIELD(f, skill_name);
  GC_FIELD(f, skill_pref);
  GC_FIELD(f, cost, {0, 1e9});
  GC_FIELD(f, isFloat);
  GC_FIELD(f, skill_pref_amount_float);
  GC_FIELD(f, skill_pref_amount_int);
  GC_FIELD(f, skill_pref_amountf);
  GC_FIELD(f, skill_pref_amounti);
  GC_FIELD(f, plus);
  GC_FIELD(f, describe_skill_UI);
  GC_FIELD(f, name_skill);
  GC_FIELD(f, cost_skill);
  GC_FIELD(f, purchase);
  GC_FIELD(f, allInButton);
  GC_FIELD(f, purchased);
  GC_FIELD(f, disabled);
  GC_FIELD(f, green);
  GC_FIELD(f, prev_button);
  GC_FIELD(f, bought);
  GC_FIELD(f, ImageOfSlot);
  GC_FIELD(f, handler);
  GC_METHOD(f, view);
  GC_METHOD(f, buy);
  GC_METHOD(f, exit);
}

void SkillUI::find_parts() {
  const purchase_nodes::Parts parts = purchase_nodes::find(world(), purchase_nodes::skill_screen());
  ImageOfSlot = parts.slot;
  describe_skill_UI = parts.description;
  name_skill = parts.title;
  cost_skill = parts.cost;
  purchase = parts.purchase;
}

void SkillUI::on_start() {
  find_parts();
  allInButton = purchase_nodes::images_of(game_object());
  if (gc::Button* own = game_object().get_component_in_children<gc::Button>(true)) {
    ButtonClick = own;
    gc::Ref<SkillUI> held = this;
    own->add_listener([held] {
      if (held) held->view();
    });
  }
  if (Purchased()) purchase_nodes::paint_arrows(allInButton, purchased);
}

bool SkillUI::Purchased() {
  const gc::SettingsStore& store = gc::settings();
  bool reached;
  if (isFloat) {
    const float v = store.get_float(skill_pref, skill_pref_amountf);
    reached = plus ? v >= skill_pref_amount_float : v <= skill_pref_amount_float;
  } else {
    const int v = store.get_int(skill_pref, skill_pref_amounti);
    reached = plus ? v >= skill_pref_amount_int : v <= skill_pref_amount_int;
  }
  if (reached) bought = true;
  return reached;
}

SkillUI* SkillUI::unmet_prerequisite() const {
  if (!prev_button) return nullptr;
  SkillUI* before = prev_button->get_component<SkillUI>();
  return before && !before->bought ? before : nullptr;
}

void SkillUI::view() {
  const purchase_nodes::Parts parts{ImageOfSlot.get(), describe_skill_UI.get(), name_skill.get(), cost_skill.get(),
                                    purchase.get()};
  if (purchase) purchase->remove_all_listeners();
  exit();
  if (describe_skill_UI) describe_skill_UI->set_active(true);
  if (name_skill) name_skill->text = skill_name;
  if (purchase) {
    gc::Ref<SkillUI> held = this;
    purchase->add_listener([held] {
      if (held) held->buy();
    });
  }
  handler = purchase_nodes::show_preview(world(), button, ImageOfSlot.get());
  if (describe_skill_UI)
    if (auto* label = describe_skill_UI->get_component<gc::Text>()) label->text = describe_skill_text;
  if (Purchased()) purchase_nodes::paint_arrows(allInButton, purchased);

  using purchase_nodes::State;
  if (SkillUI* before = unmet_prerequisite())
    purchase_nodes::show_state(parts, State::locked, disabled,
                               purchase_nodes::cost_label(State::locked, before->skill_name, cost));
  else if (bought)
    purchase_nodes::show_state(parts, State::owned, purchased, purchase_nodes::cost_label(State::owned, "", cost));
  else
    purchase_nodes::show_state(parts, State::for_sale, green, purchase_nodes::cost_label(State::for_sale, "", cost));
}

void SkillUI::buy() {
  const float bank = purchase_nodes::bank();
  if (!unmet_prerequisite()) {
    // A level already reached is not sold again: it would be paid twice, and a lower level
    // bought after a higher one would store the lower value.
    if (!Purchased() && bank >= cost) {
      purchase_nodes::ring_up();
      bought = true;
      // The bank first: a purchase is never stored without being paid for.
      purchase_nodes::set_bank(bank - cost);
      view();
      gc::SettingsStore& store = gc::settings();
      if (isFloat)
        store.set_float(skill_pref, skill_pref_amount_float);
      else
        store.set_int(skill_pref, skill_pref_amount_int);
      // A level reaches every lower level of its key: their marks light up with it.
      for (SkillUI* node : world().find_components<SkillUI>())
        if (node != this && node->skill_pref == skill_pref && node->Purchased())
          purchase_nodes::paint_arrows(node->allInButton, node->purchased);
    }
    view();
  }
  purchase_nodes::refresh(world(), true);
}

void SkillUI::exit() {
  if (handler) world().destroy(handler.get());
  handler = {};
}
