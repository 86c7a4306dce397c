/*
 * Turns a contact or a direct call into a single break. on_trigger_begin filters by tag and hands
 * over to dest, which plays the effects, disables the colliders, rolls for a drop if allowed and
 * finally disables the component. SpawnRandomItem extends the eligible list before drawing from
 * it.
 */
#include "props/destruction_object.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "audio/AudioManager.hpp"
#include "common/tags.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/physics.hpp"
#include "progression/progress_keys.hpp"
#include "props/prop_dice.hpp"

GC_REGISTER_COMPONENT(destruction_object);

namespace {

// What breaks a prop by running into it: the player's projectiles and the enemies.
constexpr std::array<std::string_view, 5> kBreakingTags{tags::bullet, tags::tomahawk, tags::shuriken, tags::flegma,
                                                        tags::enemy};

bool breaks_prop(const std::string& tag) {
  return std::find(kBreakingTags.begin(), kBreakingTags.end(), tag) != kBreakingTags.end();
}

}  // namespace

void destruction_object::reflect(gc::Fields<destruction_object>& f) {
  GC_FIELD(f, Name_of_destAnim);
  GC_FIELD(f, Name_of_destSound);
  GC_FIELD(f, canDrop);
  GC_FIELD(f, Items);
  GC_FIELD(f, unlocked_arr);
  GC_FIELD(f, shadow);
  GC_FIELD(f, isSpawning);
  GC_METHOD(f, dest);
  GC_METHOD(f, SpawnRandomItem);
}

void destruction_object::on_trigger_begin(const gc::Contact& contact) {
  // With isSpawning already set, contacts are ignored, but a direct call to dest still breaks the
  // prop.
  if (!breaks_prop(contact.other_tag) || isSpawning) return;
  dest();
  isSpawning = true;
}

void destruction_object::dest() {
  if (broken_) return;
  // Set before any effect, so a repeated call returns at once.
  broken_ = true;
  if (auto* animator = get_component<gc::Animator>()) animator->play(Name_of_destAnim);
  // Both the solid body and the wider trigger go: the pieces neither block nor break again.
  for (gc::Collider* c : game_object().get_components<gc::Collider>()) c->set_enabled(false);
  if (canDrop) SpawnRandomItem();
  if (AudioManager* registry = AudioManager::instance(world())) registry->Play(Name_of_destSound);
  set_enabled(false);
  if (shadow) world().destroy(shadow.get());
}

void destruction_object::SpawnRandomItem() {
  // Entries already in unlocked_arr stay eligible, and a template listed twice is twice as likely.
  for (size_t i = 0; i < Items.size(); ++i)
    if (progress::drop_unlocked(static_cast<int>(i))) unlocked_arr.push_back(Items[i]);
  const int roll = prop_dice::range_inclusive(0, kDropRollMax);
  // With a threshold of 69, rolls 70 to 99 drop, 30 in 100. The roll comes before the empty check,
  // so it is drawn either way.
  if (roll <= progress::read(progress::drop_threshold) || unlocked_arr.empty()) return;
  const gc::TemplateRef& pick = unlocked_arr[prop_dice::range(0, static_cast<int>(unlocked_arr.size()))];
  if (pick) world().instantiate(pick, transform().position(), gc::Quat{});
}
