#include "weapons/thrown_gun_spawn.hpp"

#include "common/tags.hpp"
#include "weapons/guns.hpp"
#include "weapons/shot_dir.hpp"

GC_REGISTER_COMPONENT(thrown_gun_spawn);

void thrown_gun_spawn::reflect(gc::Fields<thrown_gun_spawn>& f) {
  GC_FIELD(f, guns_script);
  GC_FIELD(f, spawned);
}

void thrown_gun_spawn::find_weapon_manager() {
  if (gc::GameObject* o = world().find_with_tag(tags::gun_manager)) guns_script = o->get_component<guns>();
}

void thrown_gun_spawn::on_start() { find_weapon_manager(); }

void thrown_gun_spawn::on_trigger_begin(const gc::Contact& contact) {
  // It lands wherever its flight ends: on a side door, a wooden prop or the boss too, so a
  // thrown weapon is never lost without a pick-up.
  if (spawned || !shot_dir::stops_at(contact.other_tag, false)) return;
  // The contact can come in the physics step before this projectile's first start hook.
  if (!guns_script) find_weapon_manager();
  if (!guns_script) return;
  // The weapon just thrown is the one last taken into the hand.
  int index = guns_script->prev_gun - 1;
  if (index < 0 || index >= static_cast<int>(guns_script->guns_template.size())) return;
  spawn_pick_up(guns_script->guns_template[index]);
  spawned = true;
}

void thrown_gun_spawn::spawn_pick_up(const gc::TemplateRef& pick_up) {
  gc::Vec3 at = transform().position();
  at.z = 0;
  gc::GameObject* thrower = guns_script->Player.get();
  // Landing to the player's left, the weapon lies mirrored so that it faces back toward them.
  bool mirrored = thrower && thrower->transform().position().x > at.x;
  gc::GameObject* copy = world().instantiate(pick_up, at, mirrored ? gc::Quat::from_euler(180, 0, 180) : gc::Quat{});
  if (!copy || !mirrored || copy->children().empty()) return;
  gc::Transform& first = copy->children().front()->transform();
  first.set_local_rotation(first.local_rotation() * gc::Quat::from_euler(0, 180, 0));
}
