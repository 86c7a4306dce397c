/*
 * Leads the player through the lesson by polling the game's state once a frame. on_frame first
 * fills in links that are still empty, then lets run_steps advance popUpIndex, and only then shows
 * the hint, so the hint matches the step just reached. The steps read flags and values that other
 * components keep, such as destroyed, isFull, clicked and health, and a missing object simply
 * keeps its step waiting.
 */
#include "story/Tutorial.hpp"

#include "common/platform_links.hpp"
#include "common/tags.hpp"
#include "enemies/EnemyHealth.hpp"
#include "items/Inventory.hpp"
#include "platform/ui/canvas.hpp"
#include "player/player.hpp"
#include "story/Tut_dest_object.hpp"
#include "story/tut_click.hpp"
#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(Tutorial);

void Tutorial::reflect(gc::Fields<Tutorial>& f) {
  GC_FIELD(f, popsPC);
  GC_FIELD(f, popsPhone);
  GC_FIELD(f, onPC);
  GC_FIELD(f, popUpIndex);
  GC_FIELD(f, waitTime);
  GC_FIELD(f, Player);
  GC_FIELD(f, jug);
  GC_FIELD(f, jug_arrow);
  GC_FIELD(f, chest);
  GC_FIELD(f, chest_arrow);
  GC_FIELD(f, enemyMain);
  GC_FIELD(f, enemy_arrow);
  GC_FIELD(f, enemy);
  GC_FIELD(f, skillUI);
  GC_FIELD(f, unlockUI);
  GC_FIELD(f, skill_sign);
  GC_FIELD(f, skill_arrow);
  GC_FIELD(f, unlock_sign);
  GC_FIELD(f, unlock_arrow);
  GC_FIELD(f, gramophone_sign);
  GC_FIELD(f, gramophone_arrow);
  GC_FIELD(f, inv_arrow);
  GC_FIELD(f, Guns);
  GC_FIELD(f, inventory);
}

namespace {

void switch_on(gc::Ref<gc::GameObject>& o) {
  if (o) o->set_active(true);
}

bool broken(const gc::Ref<gc::GameObject>& breakable) {
  const Tut_dest_object* d = breakable ? breakable->get_component<Tut_dest_object>() : nullptr;
  return d && d->destroyed;
}

}  // namespace

void Tutorial::on_start() {
  // The scene is written for the keyboard; the touch controls get their own hints.
  if (platform_links::touch_mode()) onPC = false;
  find_links();
}

void Tutorial::find_links() {
  gc::World& w = world();
  if (!Player)
    if (gc::GameObject* o = w.find_with_tag(tags::Player)) Player = o->get_component<player>();
  if (!Guns)
    if (gc::GameObject* o = w.find_with_tag(tags::gun_manager)) Guns = o->get_component<guns>();
  if (!inventory) inventory = w.find_component<Inventory>();
}

void Tutorial::on_frame() {
  // The long-lived avatar may arrive after the room (the first scene hands it over).
  if (!Player || !Guns || !inventory) find_links();
  run_steps(world().time().delta_time);
  show_pop_ups();
}

void Tutorial::show_pop_ups() {
  const std::vector<gc::Ref<gc::GameObject>>& pops = onPC ? popsPC : popsPhone;
  // The keyboard list sets the number of steps with a hint; the phone list has at least as many.
  for (size_t i = 0; i < popsPC.size(); ++i) {
    // The phone list may be shorter or have gaps; such a step just shows no hint.
    if (i >= pops.size() || !pops[i]) continue;
    // Set for each hint on each frame, so leaving a step also hides its hint. With 12 entries,
    // index 12 matches none and all are hidden.
    pops[i]->set_active(static_cast<int>(i) == popUpIndex);
  }
}

// Takes the member itself by reference: once it is cleared, later uses find it empty. The step
// advances even when no arrow was linked.
void Tutorial::pass(gc::Ref<gc::GameObject>& arrow) {
  if (arrow) world().destroy(arrow.get());
  arrow = {};
  ++popUpIndex;
}

// The list can still be empty, so that is checked before entry 0 is read. What lies in the slot
// does not matter.
bool Tutorial::first_slot_full() const { return inventory && !inventory->isFull.empty() && inventory->isFull[0]; }

bool Tutorial::screen_open(const gc::GameObject* screen) const {
  const gc::Canvas* canvas = screen ? screen->get_component<gc::Canvas>() : nullptr;
  // Both are needed: the canvas can be off on an active object, and an enabled canvas can sit
  // under an inactive parent.
  return canvas && canvas->enabled() && screen->active_in_hierarchy();
}

// These are separate ifs in rising order, not an else chain, so one call can pass several steps: a
// broken jug moves 3 to 4, a full first slot 4 to 5, and the chest is switched on in that same
// frame. Moving a block above an earlier one would delay it by a frame.
void Tutorial::run_steps(float dt) {
  if (popUpIndex == 0) {
    if (waitTime >= 0) waitTime -= dt;
    // Strictly below zero: from 4 seconds in frames of 0.5, the eighth leaves 0 and still waits,
    // the ninth gives -0.5 and moves on.
    if (waitTime < 0) popUpIndex = 1;
  }
  if (popUpIndex == 1 && Player && Player->isMoving) popUpIndex = 2;
  if (popUpIndex == 2 && Player && Player->isLoading) popUpIndex = 3;
  if (popUpIndex == 3) {
    switch_on(jug);
    if (broken(jug)) pass(jug_arrow);
  }
  if (popUpIndex == 4 && first_slot_full()) popUpIndex = 5;
  if (popUpIndex == 5) {
    switch_on(chest);
    if (broken(chest)) pass(chest_arrow);
  }
  if (popUpIndex == 6 && Guns && Guns->actual_gun == 0) popUpIndex = 7;
  if (popUpIndex == 7) {
    switch_on(inv_arrow);
    const tut_click* click = world().find_component<tut_click>();
    if (click && click->clicked) pass(inv_arrow);
  }
  if (popUpIndex == 8) {
    switch_on(enemyMain);
    switch_on(enemy);
    const EnemyHealth* health = enemy ? enemy->get_component<EnemyHealth>() : nullptr;
    // Without the enemy or its EnemyHealth this does not count as a kill, so the zero has to be
    // read while the enemy still exists.
    if (health && health->health <= 0) pass(enemy_arrow);
  }
  if (popUpIndex == 9 && first_slot_full()) popUpIndex = 10;
  if (popUpIndex == 10) {
    switch_on(skill_arrow);
    switch_on(skill_sign);
    // Only the arrow goes when the step passes; the sign stays on.
    if (screen_open(skillUI.get())) pass(skill_arrow);
  }
  if (popUpIndex == 11) {
    switch_on(unlock_arrow);
    switch_on(unlock_sign);
    if (screen_open(unlockUI.get())) pass(unlock_arrow);
  }
  if (popUpIndex == kLastStep) {
    switch_on(gramophone_arrow);
    switch_on(gramophone_sign);
  }
}
