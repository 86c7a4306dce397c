/*
 * Sells one item for experience and records it in the settings store. Starting, showing, paying
 * and hiding are handed to purchase_nodes, which the skill nodes use as well; the ownership test,
 * the description and the stored value are this class's own. The stored key decides ownership, and
 * `bought` follows it.
 */
#include "progression/ShopUI.hpp"

#include "platform/store/settings_store.hpp"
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
  purchase_nodes::reflect_shared(f);
}

void ShopUI::on_start() { purchase_nodes::start(*this, purchase_nodes::shop_screen()); }

bool ShopUI::Purchased() {
  const bool owned = progress::item_bought(item_pref);
  if (owned) bought = true;
  return owned;
}

std::string ShopUI::description() const {
  if (!withParameters) return type;
  return type + "\nDamage: " + damage + "\nMagazine size: " + magazine_size + "\nReload time: " + reload_t;
}

void ShopUI::view() { purchase_nodes::show(*this, item_name, description()); }

void ShopUI::buy() {
  // Leaves before the refresh as well, whereas SkillUI::buy refreshes even then.
  if (purchase_nodes::unmet_prerequisite(prev_button.get())) return;
  // Bought once, bought for good: nothing is paid twice.
  purchase_nodes::spend(*this, [this] { gc::settings().set_int(item_pref, 1); });
  // Reached even when nothing was spent, so the item is shown again either way.
  purchase_nodes::refresh(world(), false);
  view();
}

void ShopUI::exit() { purchase_nodes::hide(*this); }
