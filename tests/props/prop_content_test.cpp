// The props the rooms place: every breakable one breaks into its pieces with a sound from the
// registry and drops from the one list the shop unlocks by index (0 a health potion, 1 a
// shield potion, 2 pistol ammunition, 3 shotgun ammunition, "unlock_0".."unlock_3"); the barrel
// blasts over the bands' radius and leaves its explosion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "props/ExplodeObject.hpp"
#include "props/destruction_object.hpp"

namespace {

std::vector<std::string> names(const std::vector<gc::TemplateRef>& refs) {
  std::vector<std::string> out;
  for (const gc::TemplateRef& r : refs) out.push_back(r.name);
  return out;
}

TEST(PropContentTest, EveryBreakableDropsFromTheShopsListAndBreaksIntoPieces) {
  const std::vector<std::string> kDrops{"items/world/health_potion", "items/world/shield_potion", "weapons/ammo/pistol",
                                        "weapons/ammo/shotgun"};
  struct Case {
    const char* name;
    const char* sound;
  };
  for (const Case& c :
       {Case{"props/crate", "crate_break"}, Case{"props/pot", "pot_break"}, Case{"props/jug", "glass_break"}}) {
    SCOPED_TRACE(c.name);
    gc::World world;
    gc::GameObject* o = world.instantiate(c.name, {});
    auto* d = o->get_component<destruction_object>();
    ASSERT_TRUE(d);
    EXPECT_EQ(o->tag(), "dest_object");
    EXPECT_EQ(o->layer(), world.layer_index("Prop")) << "the punch looks for props on this layer";
    EXPECT_TRUE(d->canDrop);
    EXPECT_EQ(names(d->Items), kDrops);
    EXPECT_TRUE(d->unlocked_arr.empty());
    EXPECT_EQ(d->Name_of_destSound, c.sound);
    ASSERT_TRUE(d->shadow);
    world.run_frames(1, 1.0f / 60);
    d->dest();
    EXPECT_EQ(o->get_component<gc::Animator>()->current_state(), d->Name_of_destAnim);
    // The pieces lie still once the break has played.
    world.run_frames(30, 1.0f / 60);
    EXPECT_EQ(o->get_component<gc::Animator>()->current_state(), d->Name_of_destAnim);
  }
}

TEST(PropContentTest, TheBarrelBlastsOverTheBandsAndLeavesItsExplosion) {
  gc::World world;
  gc::GameObject* o = world.instantiate("props/barrel", {});
  auto* b = o->get_component<ExplodeObject>();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->radius, 5);
  EXPECT_EQ(b->explosionEffect.name, "props/explosion");
  EXPECT_EQ(o->tag(), "dest_object") << "shots stop at it";
}

}  // namespace
