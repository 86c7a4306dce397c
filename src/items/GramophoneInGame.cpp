#include "items/GramophoneInGame.hpp"

#include "common/tags.hpp"
#include "items/DiscInInv.hpp"
#include "weapons/pick_up_prompt.hpp"

GC_REGISTER_COMPONENT(GramophoneInGame);

void GramophoneInGame::reflect(gc::Fields<GramophoneInGame>& f) {
  GC_FIELD(f, CanGiveDisc);
  GC_FIELD(f, Name);
  GC_FIELD(f, pickUp_btn);
}

void GramophoneInGame::on_start() { pickUp_btn = pick_up::find_button(world()); }

void GramophoneInGame::on_trigger_persist(const gc::Contact& contact) {
  if (contact.other_tag != tags::Player) return;
  if (Name) Name->set_active(true);
  // The cap and label follow the control in use (a controller's button, the touch TAKE).
  pick_up::name_the_control(Name.get());
  CanGiveDisc = true;
}

void GramophoneInGame::on_trigger_end(const gc::Contact& contact) {
  if (contact.other_tag != tags::Player) return;
  if (Name) Name->set_active(false);
  CanGiveDisc = false;
}

void GramophoneInGame::on_frame() {
  // The button goes to the shared press, which comes here when nothing nearer is to be taken.
  // E is the discs' own: each one in the backpack hands itself in.
  if (CanGiveDisc) pick_up::offer(pickUp_btn.get(), [] {});
}

bool GramophoneInGame::GiveDiscs() {
  if (!CanGiveDisc) return false;
  bool gave = false;
  for (DiscInInv* disc : world().find_components<DiscInInv>()) {
    if (disc->game_object().destroy_pending()) continue;
    disc->UseDisc();
    gave = gave || disc->game_object().destroy_pending();
  }
  return gave;
}
