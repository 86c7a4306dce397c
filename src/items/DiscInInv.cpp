#include "items/DiscInInv.hpp"

#include "common/anims.hpp"
#include "common/tags.hpp"
#include "dungeon/RoomController.hpp"
#include "flow/Timer.hpp"
#include "items/GramophoneInGame.hpp"
#include "items/InventoryObjectContainer.hpp"
#include "items/inventory_slot.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/bindings.hpp"
#include "player/player.hpp"
#include "progression/SummaryUI.hpp"
#include "progression/progress_keys.hpp"
#include "progression/progress_records.hpp"
#include "weapons/pick_up_prompt.hpp"

GC_REGISTER_COMPONENT(DiscInInv);

void DiscInInv::reflect(gc::Fields<DiscInInv>& f) {
  GC_FIELD(f, g);
  GC_FIELD(f, discNum, {0, 9999});
  GC_FIELD(f, WarningBox);
  GC_FIELD(f, WarningText);
  GC_FIELD(f, exp);
  GC_FIELD(f, time);
  GC_FIELD(f, Player);
  GC_FIELD(f, SumUI);
  GC_FIELD(f, roomController);
  GC_METHOD(f, UseDisc);
}

namespace {
GramophoneInGame* live_gramophone(gc::World& world) {
  gc::GameObject* o = world.find_with_tag(tags::GramophoneInGame);
  return o ? o->get_component<GramophoneInGame>() : nullptr;
}
}  // namespace

void DiscInInv::find_parts() {
  if (!Player)
    if (gc::GameObject* p = world().find_with_tag(tags::Player)) Player = p->get_component<player>();
  if (!SumUI) SumUI = world().find_with_tag(tags::sumUI);
  if (!WarningBox) WarningBox = world().find_with_tag(tags::WarningBox);
  if (!WarningText)
    if (gc::GameObject* t = world().find_with_tag(tags::WarningText)) WarningText = t->get_component<gc::Text>();
  if (!roomController)
    if (gc::GameObject* r = world().find_with_tag(tags::RoomController))
      roomController = r->get_component<RoomController>();
}

void DiscInInv::on_start() {
  find_parts();
  // The gramophone stands in the start room, which the active-room window has switched off
  // by the time the disc is found in the boss room.
  if (roomController) roomController->startRoomEnabled();
  if (GramophoneInGame* found = live_gramophone(world())) g = found;
}

void DiscInInv::on_frame() {
  gc::Input* in = gc::input();
  if (!in || !in->get_action_down(gc::Action::PickUp) || !pick_up::avatar_free()) return;
  GramophoneInGame* at = live_gramophone(world());
  if (at && at->CanGiveDisc) UseDisc();
}

void DiscInInv::warn(const std::string& line) {
  if (WarningBox)
    if (auto* box = WarningBox->get_component<gc::Animator>()) box->play(anim_states::WarningBox);
  if (WarningText) WarningText->text = line;
}

std::string DiscInInv::finished_line(int discNum) {
  // The tutorial is no level to a player: what its end gives is the hub's first gate, the
  // only one its disc opens.
  if (discNum == progress::tutorial_chapter) return "Tutorial complete: the first gate is open!";
  return "Congratulations, you have finished level " + std::to_string(discNum) + "!";
}

void DiscInInv::UseDisc() {
  // Already handed in this frame (E and a click on the entry together): once is the hand-in.
  if (game_object().destroy_pending()) return;
  find_parts();
  GramophoneInGame* at = live_gramophone(world());
  if (at) g = at;
  if (!at || !at->CanGiveDisc) {
    warn("Take disc to gramophone to finish the level");
    return;
  }
  gc::GameObject* clock = world().find_with_tag(tags::timer);
  Timer* timer = clock ? clock->get_component<Timer>() : nullptr;
  if (!Player || !timer) {
    // Without the run's own numbers a hand-in would record a best time of 0 that no run beats.
    gc::log_warning("disc " + std::to_string(discNum) + ": no player or run timer; the disc stays in the backpack");
    return;
  }
  exp = Player->exp;
  time = timer->currentTime;
  progress::record_chapter_win(discNum, time, exp);
  // The summary keeps what of this run is banked already, so a second disc in the same frame,
  // or a hand-in after a death and a revive, pays in only what is not there yet.
  SummaryUI* summary = SumUI ? SumUI->get_component<SummaryUI>() : nullptr;
  if (summary) summary->BankRunExp();
  Player->isExping = false;

  if (auto* container = get_component<InventoryObjectContainer>()) container->Use();
  if (auto* slot = game_object().get_component_in_parent<inventory_slot>()) slot->Use();
  warn(finished_line(discNum));
  if (SumUI) SumUI->set_active(true);
  if (summary) summary->complete_anim();
}
