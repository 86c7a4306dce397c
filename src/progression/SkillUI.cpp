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
  purchase_nodes::reflect_shared(f);
}

void SkillUI::on_start() { purchase_nodes::start(*this, purchase_nodes::skill_screen()); }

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

void SkillUI::view() { purchase_nodes::show(*this, skill_name, describe_skill_text); }

void SkillUI::buy() {
  if (!purchase_nodes::unmet_prerequisite(prev_button.get())) {
    // A level already reached is not sold again: it would be paid twice, and a lower level
    // bought after a higher one would store the lower value.
    const bool bought_now = purchase_nodes::spend(*this, [this] {
      gc::SettingsStore& store = gc::settings();
      if (isFloat)
        store.set_float(skill_pref, skill_pref_amount_float);
      else
        store.set_int(skill_pref, skill_pref_amount_int);
    });
    // A level reaches every lower level of its key: their marks light up with it.
    if (bought_now)
      for (SkillUI* node : world().find_components<SkillUI>())
        if (node != this && node->skill_pref == skill_pref && node->Purchased())
          purchase_nodes::paint_arrows(node->allInButton, node->purchased);
    view();
  }
  purchase_nodes::refresh(world(), true);
}

void SkillUI::exit() { purchase_nodes::hide(*this); }
