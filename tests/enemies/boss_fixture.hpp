#pragma once
// The boss room of a chapter, loaded as a level loads it (the chapter banner names the
// chapter), with the blood handler; and the wake the boss character's last words give: the
// boss gun's gun, the boss's mover and its health switched on.
#include <gtest/gtest.h>

#include "common/tags.hpp"
#include "dungeon/chapterScript.hpp"
#include "enemies/BossMovement.hpp"
#include "enemies/EnemyFollow.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/enemy_gun_face.hpp"
#include "enemies/towerParticle.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/particle_emitter.hpp"

namespace boss_test {

class BossFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    gc::install_physics(world);
    gc::GameObject* b = world.create_object("Blood");
    b->set_keep_alive(true);
    b->set_tag(tags::blood_particle_system);
    blood = b->add_component<gc::BloodSplash>();
  }

  void load(int chapter) {
    gc::GameObject* banner = world.create_object("Chapter");
    banner->set_keep_alive(true);
    banner->add_component<chapterScript>()->cnum = chapter;
    world.load_scene_now("roomEnd");
    world.step_frame();
  }

  // What the end of the boss dialogue switches on.
  void wake() {
    gc::GameObject* gun = world.find_with_tag(tags::BossGun);
    gc::GameObject* boss = world.find_with_tag(tags::Boss);
    ASSERT_TRUE(gun && boss);
    gun->get_component<enemy_gun_face>()->set_enabled(true);
    if (auto* walk = boss->get_component<BossMovement>())
      walk->set_enabled(true);
    else if (auto* follow = boss->get_component<EnemyFollow>())
      follow->set_enabled(true);
    boss->get_component<EnemyHealth>()->set_enabled(true);
  }

  EnemyHealth* boss_health() const {
    gc::GameObject* boss = world.find_with_tag(tags::Boss);
    return boss ? boss->get_component<EnemyHealth>() : nullptr;
  }
  int particles() const { return static_cast<int>(world.find_components<towerParticle>().size()); }
  size_t bled() const { return blood->particle_count(); }
  void seconds(float s) { world.run_frames(static_cast<int>(s * 60 + 0.5f)); }

  gc::World world;
  gc::BloodSplash* blood = nullptr;
};

}  // namespace boss_test
