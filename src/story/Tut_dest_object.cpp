#include "story/Tut_dest_object.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/tags.hpp"
#include "enemies/EnemyHealth.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"

GC_REGISTER_COMPONENT(Tut_dest_object);

namespace {

// What breaks it by running into it: the player's projectiles and the enemies.
constexpr std::array<std::string_view, 5> kBreakingTags{tags::bullet, tags::tomahawk, tags::shuriken, tags::flegma,
                                                        tags::enemy};

}  // namespace

void Tut_dest_object::reflect(gc::Fields<Tut_dest_object>& f) {
  GC_FIELD(f, Name_of_destAnim);
  GC_FIELD(f, Item);
  GC_FIELD(f, destroyed);
  GC_FIELD(f, withAnim);
  GC_FIELD(f, enemy);
  GC_FIELD(f, killed);
  GC_METHOD(f, dest);
}

void Tut_dest_object::on_trigger_begin(const gc::Contact& contact) {
  if (enemy) return;
  if (std::find(kBreakingTags.begin(), kBreakingTags.end(), contact.other_tag) == kBreakingTags.end()) return;
  dest();
}

void Tut_dest_object::on_frame() {
  const EnemyHealth* health = get_component<EnemyHealth>();
  if (!health || health->health > 0 || killed) return;
  killed = true;
  // The enemy's body is removed once its trailing health bar has run out, which after a
  // last small hit comes sooner than the delay. The wait runs on a marker of its own at the
  // place of death, so the item comes either way: from the body while it is still there,
  // else where it died.
  gc::GameObject* marker = world().create_object(game_object().name() + " death");
  marker->transform().set_position(transform().position());
  auto* waiter = marker->add_component<Tut_dest_object>();
  waiter->Item = Item;
  waiter->killed = true;
  waiter->body_ = this;
  waiter->start_routine(waiter->die());
}

gc::Routine Tut_dest_object::die() {
  co_await gc::wait_seconds(kDeathDelay);
  if (Tut_dest_object* body = body_.get())
    body->dest();
  else
    dest();
  world().destroy(&game_object());
}

void Tut_dest_object::dest() {
  if (withAnim) {
    // Broken for good: its pieces lie there and neither block nor break again (two shots in
    // one step still give one item).
    if (destroyed) return;
    if (auto* animator = get_component<gc::Animator>()) animator->play(Name_of_destAnim);
    for (gc::Collider* c : game_object().get_components<gc::Collider>()) c->set_enabled(false);
  }
  if (Item) world().instantiate(Item, transform().position());
  destroyed = true;
}
