#include "progression/ShopUI.hpp"

#include "platform/store/settings_store.hpp"
#include "progression/SkillUI.hpp"
#include "progression/progress_keys.hpp"
#include "progression/purchase_nodes.hpp"

GC_REGISTER_COMPONENT(ShopUI);

void ShopUI::reflect(gc::Fields<ShopUI>& f) {
  GC_FIELD(f, ButtonClick);
  GC_FIELD(f, button);
  GC_FIELD(f, item_name);
  GC_FIELD(f, item_pref);
  GC_FIELD(f, cost, {0, 1e9});
  // "type" names the component itself in scene files, so files set the description as
  // "item_type".
  f.field("item_type", &ShopUI::type);
  GC_FIELD(f, withParameters);
  GC_FIELD(f, damage);
  GC_FIELD(f, magazine_size);
  GC_FIELD(f, reload_t);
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

void ShopUI::find_parts() {
  const purchase_nodes::Parts parts = purchase_nodes::find(world(), purchase_nodes::shop_screen());
  ImageOfSlot = parts.slot;
  describe_skill_UI = parts.description;
  name_skill = parts.title;
  cost_skill = parts.cost;
  purchase = parts.purchase;
}

void ShopUI::on_start() {
  find_parts();
  allInButton = purchase_nodes::images_of(game_object());
  if (gc::Button* own = game_object().get_component_in_children<gc::Button>(true)) {
    ButtonClick = own;
    gc::Ref<ShopUI> held = this;
    own->add_listener([held] {
      if (held) held->view();
    });
  }
  if (Purchased()) purchase_nodes::paint_arrows(allInButton, purchased);
}

bool ShopUI::Purchased() {
  const bool owned = progress::item_bought(item_pref);
  if (owned) bought = true;
  return owned;
}

bool ShopUI::prerequisite_unmet() const {
  if (!prev_button) return false;
  const SkillUI* before = prev_button->get_component<SkillUI>();
  return before && !before->bought;
}

std::string ShopUI::description() const {
  if (!withParameters) return type;
  return type + "\nDamage: " + damage + "\nMagazine size: " + magazine_size + "\nReload time: " + reload_t;
}

void ShopUI::view() {
  const purchase_nodes::Parts parts{ImageOfSlot.get(), describe_skill_UI.get(), name_skill.get(), cost_skill.get(),
                                    purchase.get()};
  if (purchase) purchase->remove_all_listeners();
  exit();
  if (describe_skill_UI) describe_skill_UI->set_active(true);
  if (name_skill) name_skill->text = item_name;
  if (purchase) {
    gc::Ref<ShopUI> held = this;
    purchase->add_listener([held] {
      if (held) held->buy();
    });
  }
  handler = purchase_nodes::show_preview(world(), button, ImageOfSlot.get());
  if (describe_skill_UI)
    if (auto* label = describe_skill_UI->get_component<gc::Text>()) label->text = description();
  if (Purchased()) purchase_nodes::paint_arrows(allInButton, purchased);

  using purchase_nodes::State;
  if (prerequisite_unmet())
    purchase_nodes::show_state(
        parts, State::locked, disabled,
        purchase_nodes::cost_label(State::locked, prev_button->get_component<SkillUI>()->skill_name, cost));
  else if (bought)
    purchase_nodes::show_state(parts, State::owned, purchased, purchase_nodes::cost_label(State::owned, "", cost));
  else
    purchase_nodes::show_state(parts, State::for_sale, green, purchase_nodes::cost_label(State::for_sale, "", cost));
}

void ShopUI::buy() {
  const float bank = purchase_nodes::bank();
  if (prerequisite_unmet()) return;
  // Bought once, bought for good: nothing is paid twice.
  if (!Purchased() && bank >= cost) {
    purchase_nodes::ring_up();
    bought = true;
    purchase_nodes::set_bank(bank - cost);
    view();
    gc::settings().set_int(item_pref, 1);
  }
  purchase_nodes::refresh(world(), false);
  view();
}

void ShopUI::exit() {
  if (handler) world().destroy(handler.get());
  handler = {};
}
