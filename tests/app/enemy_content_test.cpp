// The shipped enemy content agrees with the rules the enemy code fixes by index: the kind
// list is ordered as the gun choice expects (light, medium, heavy, special), every kind's
// animation set has the states the brain and the health play, every gun type fires an
// enemy projectile and names a sound the registry plays, every gun index finds an
// ammunition box, the pieces the health spawns exist and clear themselves away, the orbs sit
// on the "scene" object, and the Empty room places patrolling enemies and a lock that starts
// open, while the start and boss rooms hold no enemies.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "audio/AudioManager.hpp"
#include "enemies/EnemyFollow.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/EnemyPatrol.hpp"
#include "enemies/EnemyRush.hpp"
#include "enemies/EnemySpawnManager.hpp"
#include "enemies/EnemySpawnPoint.hpp"
#include "enemies/FieldOfView.hpp"
#include "enemies/FloatingText.hpp"
#include "enemies/enemyGunContainer.hpp"
#include "enemies/enemyScript.hpp"
#include "enemies/enemy_gun_face.hpp"
#include "enemies/loot_follow.hpp"
#include "platform/anim/anim_library.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/ui/text.hpp"
#include "player/exp_container.hpp"
#include "player/player.hpp"
#include "weapons/Ammo_container.hpp"
#include "weapons/ammo_object.hpp"
#include "weapons/shot_dir.hpp"

namespace {

constexpr size_t kKinds = 10;
constexpr size_t kGunTypes = 7;

// The kinds by the gun they take (enemy_gun_face.whichGun): 0..3 light, 4..6 medium,
// 7..8 heavy, 9 keeps the scene's gun.
struct Band {
  size_t first, last;
};
constexpr Band kLight{0, 3}, kMedium{4, 6}, kHeavy{7, 8};

class EnemyContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gc::install_input(world, {});
    gc::install_physics(world);
    enemy = world.instantiate("enemies/enemy", {0, 0, 0});
    ASSERT_NE(enemy, nullptr);
    brain = enemy->get_component_in_children<enemyScript>(true);
    ASSERT_NE(brain, nullptr);
    body = &brain->game_object();
    gun = body->get_component_in_children<enemy_gun_face>(true);
    ASSERT_NE(gun, nullptr);
  }
  gc::GameObject* spawn(const gc::TemplateRef& t) {
    EXPECT_TRUE(t) << t.name;
    return t ? world.instantiate(t, {20, 20, 0}) : nullptr;
  }
  // Only the named roots of a scene, built on their own (a whole level scene starts a run).
  gc::GameObject* scene_part(const std::string& scene, const std::string& root) {
    gc::Blueprint only;
    for (const gc::BlueprintNode& node : world.assets().scene(scene).roots)
      if (node.name == root) only.roots.push_back(node);
    EXPECT_EQ(only.roots.size(), 1u) << scene << ": " << root;
    return only.roots.empty() ? nullptr : world.instantiate(only, {});
  }
  int layer(const std::string& name) const {
    const auto& names = world.layer_names();
    return int(std::find(names.begin(), names.end(), name) - names.begin());
  }
  gc::World world;
  gc::GameObject* enemy = nullptr;
  gc::GameObject* body = nullptr;
  enemyScript* brain = nullptr;
  enemy_gun_face* gun = nullptr;
};

TEST_F(EnemyContentTest, TheKindsAreOrderedAsTheGunChoiceExpects) {
  ASSERT_EQ(brain->enemy.size(), kKinds);
  std::set<std::string> sets;
  for (size_t k = 0; k < kKinds; ++k) {
    SCOPED_TRACE("kind " + std::to_string(k));
    const EnemyApper& kind = brain->enemy[k];
    ASSERT_TRUE(kind.anim);
    sets.insert(kind.anim.name);
    EXPECT_GT(kind.speed, 0);
    EXPECT_GT(kind.shotDelay, 0);
    EXPECT_GT(kind.health, 0);
    // The brain walks by "move"; the health and the gun may play the others.
    const gc::AnimController& c = *kind.anim.controller;
    EXPECT_GE(c.find_parameter("move"), 0);
    for (const char* state : {"idle", "walk", "shoot", "hurt", "death"})
      EXPECT_GE(c.find_state(state), 0) << kind.anim.name << " lacks " << state;
  }
  EXPECT_EQ(sets.size(), kKinds) << "every kind looks different";

  // A heavier gun goes with a tougher body: each band's weakest outlasts the band before's strongest.
  auto health = [&](Band b, bool strongest) {
    float v = brain->enemy[b.first].health;
    for (size_t k = b.first; k <= b.last; ++k)
      v = strongest ? std::max(v, brain->enemy[k].health) : std::min(v, brain->enemy[k].health);
    return v;
  };
  EXPECT_GT(health(kMedium, false), health(kLight, true));
  EXPECT_GT(health(kHeavy, false), health(kMedium, true));
}

TEST_F(EnemyContentTest, TheEnemyIsWiredToItsBodyConeAimAndPath) {
  EXPECT_EQ(body->tag(), "enemy");
  EXPECT_EQ(body->layer(), layer("Enemy"));
  EXPECT_NE(body->get_component<gc::Rigidbody>(), nullptr) << "projectiles knock the body back";
  auto* collider = body->get_component<gc::CircleCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->is_trigger()) << "the sight ray and the avatar's shots must meet it";
  EXPECT_NE(body->get_component<gc::Animator>(), nullptr);
  EXPECT_TRUE(brain->cantScanThrough.contains(layer("Player")) && brain->cantScanThrough.contains(layer("Wall")));

  ASSERT_TRUE(brain->aimEnemy && brain->FieldOfView && brain->HealthBar);
  EXPECT_FALSE(brain->path.empty());
  for (const auto& point : brain->path) EXPECT_TRUE(point);
  // Removing the root (start roll, death) takes the cone, the marker and the route with it.
  for (const gc::GameObject* part : {brain->aimEnemy.get(), brain->FieldOfView.get(), brain->path.front().get()}) {
    const gc::GameObject* top = part;
    while (top->parent()) top = top->parent();
    EXPECT_EQ(top, enemy) << part->name();
  }
  auto* cone = brain->FieldOfView->get_component<FieldOfView>();
  ASSERT_NE(cone, nullptr);
  ASSERT_EQ(cone->mats.size(), 3u);
  for (const gc::MaterialRef& m : cone->mats) EXPECT_TRUE(m);
  EXPECT_EQ(cone->layerMask, gc::LayerMask::layer(layer("Wall")));
  EXPECT_NE(brain->FieldOfView->get_component<gc::MeshRenderer>(), nullptr);
  EXPECT_NE(enemy->get_component<EnemySpawnPoint>(), nullptr);
}

TEST_F(EnemyContentTest, EveryGunTypeFiresAnEnemyShotWithASoundThatPlays) {
  auto* table = gun->get_component<enemyGunContainer>();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->g.size(), kGunTypes);
  gc::GameObject* registry = world.instantiate("sound_registry", {0, 0, 0});
  ASSERT_NE(registry, nullptr);
  std::set<std::string> registered;
  for (const Sound& s : registry->get_component<AudioManager>()->sounds) registered.insert(s.name);

  const std::set<std::string> player_tags{"bullet", "flegma", "shuriken", "tomahawk"};
  for (size_t i = 0; i < kGunTypes; ++i) {
    SCOPED_TRACE("gun type " + std::to_string(i));
    const EnemyGuns& type = table->g[i];
    EXPECT_TRUE(type.sprite);
    EXPECT_EQ(registered.count(type.sound), 1u) << type.sound;
    EXPECT_TRUE(world.assets().find("sounds", type.sound, ".json")) << type.sound;
    gc::GameObject* shot = spawn(type.shot);
    ASSERT_NE(shot, nullptr);
    std::vector<shot_dir*> parts = shot->get_components_in_children<shot_dir>();
    ASSERT_FALSE(parts.empty());
    for (shot_dir* s : parts) {
      EXPECT_TRUE(s->enemyOrBoss) << "an enemy's shot flies through enemies";
      EXPECT_GT(s->damage, 0);
      EXPECT_GT(s->moveSpeed, 0);
      EXPECT_TRUE(s->shot_explode && s->shot_particle && s->shot_light);
      // The enemies' health answers to the avatar's projectile tags: an enemy's shot must not carry one.
      EXPECT_EQ(player_tags.count(s->game_object().tag()), 0u) << s->game_object().tag();
    }
  }

  // The special kind keeps the gun set here, so it must name a gun type.
  EXPECT_GE(gun->enemyGun, 0);
  EXPECT_LT(gun->enemyGun, int(kGunTypes));
  ASSERT_TRUE(gun->gun_image && gun->firepoint && gun->shoot_particle);
  EXPECT_TRUE(gun->shoot_light && gun->shoot_light_flash_small && gun->shoot_light_flash_large);
  EXPECT_EQ(gun->EnemyHealth.get(), body);
  auto* image = gun->gun_image->get_component<gc::Animator>();
  ASSERT_NE(image, nullptr);
  EXPECT_GE(image->controller.controller->find_state("gun_shoot"), 0);
  EXPECT_NE(gun->shoot_particle->get_component<gc::ParticleEmitter>(), nullptr);
}

// Every gun index finds a box in the ammunition list of the first scene, its own weapon's
// (the index is the avatar's weapon index) or, when the entry is missing, the first one.
TEST_F(EnemyContentTest, EveryGunTypeDropsAnAmmunitionBox) {
  gc::GameObject* list = scene_part("Boot", "EnemyAmmo");
  ASSERT_NE(list, nullptr);
  auto* container = list->get_component<Ammo_container>();
  ASSERT_NE(container, nullptr);
  for (size_t i = 0; i < kGunTypes; ++i) {
    SCOPED_TRACE("gun type " + std::to_string(i));
    gc::TemplateRef ammo = container->for_enemy_gun(int(i));
    gc::GameObject* box = spawn(ammo);
    ASSERT_NE(box, nullptr);
    auto* a = box->get_component<ammo_object>();
    ASSERT_NE(a, nullptr);
    const bool own = i < container->ammo.size() && container->ammo[i];
    EXPECT_EQ(a->ammo_type, own ? int(i) : 0);
  }
}

TEST_F(EnemyContentTest, TheHealthPiecesExistAndTheEffectsClearThemselves) {
  auto* health = body->get_component<EnemyHealth>();
  ASSERT_NE(health, nullptr);
  ASSERT_TRUE(health->Bar && health->OrangeBar && health->HealthBar);
  // Numbers and the death burst go under the first child: the bar group, which the brain keeps unturned.
  EXPECT_EQ(body->children().front(), health->HealthBar.get());
  EXPECT_EQ(brain->HealthBar.get(), health->HealthBar.get());
  auto* bars = health->HealthBar->get_component<gc::Animator>();
  ASSERT_NE(bars, nullptr);
  for (const char* state : {"healthbar_in", "healthbar_out"})
    EXPECT_GE(bars->controller.controller->find_state(state), 0) << state;

  gc::GameObject* number = spawn(health->FloatingText);
  ASSERT_NE(number, nullptr);
  EXPECT_NE(number->get_component<FloatingText>(), nullptr);
  EXPECT_NE(number->get_component_in_children<gc::Text>(), nullptr);
  EXPECT_NE(spawn(health->DieAnim), nullptr);

  // Hit and death particles are spawned loose in the room: each must go by itself.
  for (const gc::TemplateRef* t : {&health->DmgParticles, &health->DieParticles}) {
    gc::GameObject* o = spawn(*t);
    ASSERT_NE(o, nullptr);
    gc::Ref<gc::GameObject> kept(o);
    world.run_frames(180);
    EXPECT_FALSE(kept) << t->name << " is still there after 3 s";
  }
}

TEST_F(EnemyContentTest, OrbsBloodAndTheExperienceCounterAreInPlace) {
  gc::GameObject* scene = scene_part("Level", "Scene");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->tag(), "scene");
  auto* orbs = scene->get_component<exp_container>();
  ASSERT_NE(orbs, nullptr);
  ASSERT_FALSE(orbs->exp.empty());
  for (const gc::TemplateRef& t : orbs->exp) {
    gc::GameObject* orb = spawn(t);
    ASSERT_NE(orb, nullptr);
    auto* loot = orb->get_component<loot_follow>();
    ASSERT_NE(loot, nullptr);
    EXPECT_GT(loot->exp - loot->randomDev, 0) << t.name << " can pay nothing";
    auto* c = orb->get_component<gc::CircleCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->is_trigger());
  }
  gc::GameObject* blood = scene_part("Level", "BloodParticles");
  ASSERT_NE(blood, nullptr);
  EXPECT_EQ(blood->tag(), "blood_particle_system");
  EXPECT_NE(blood->get_component<gc::BloodSplash>(), nullptr);

  // The orb plays "gainExp" on the experience counter it finds by tag.
  gc::GameObject* avatar = world.instantiate("player", {0, 0, 0});
  ASSERT_NE(avatar, nullptr);
  gc::GameObject* counter = world.find_with_tag("exp_text");
  ASSERT_NE(counter, nullptr);
  auto* anim = counter->get_component<gc::Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_GE(anim->controller.controller->find_state("gainExp"), 0);
}

// Patrol points (and a moved enemy's gaze point) keep clear of the walls (one unit thick around an 18 x 10 room) by
// more than the body's size, so no route walks into a wall.
TEST_F(EnemyContentTest, TheEmptyRoomPlacesPatrollingEnemiesAndAnOpenLock) {
  gc::GameObject* room = world.instantiate(world.assets().scene("roomEmpty"), {0, 0, 0});
  ASSERT_NE(room, nullptr);
  std::vector<enemyScript*> brains = room->get_components_in_children<enemyScript>(true);
  EXPECT_GE(brains.size(), 1u);
  EXPECT_LE(brains.size(), 4u);
  for (enemyScript* b : brains) {
    SCOPED_TRACE(b->game_object().parent()->name());
    ASSERT_TRUE(b->aimEnemy && b->FieldOfView);
    EXPECT_NE(b->FieldOfView->get_component<FieldOfView>(), nullptr);
    // A brain whose body a mover walks has one point, where its gaze rests; the others a route.
    const bool moved =
        b->get_component<EnemyPatrol>() || b->get_component<EnemyFollow>() || b->get_component<EnemyRush>();
    ASSERT_GE(b->path.size(), moved ? 1u : 2u);
    for (const auto& point : b->path) {
      ASSERT_TRUE(point);
      gc::Vec3 p = point->transform().position();
      EXPECT_LE(std::abs(p.x), 9 - 1.8f) << point->name();
      EXPECT_LE(std::abs(p.y), 5 - 1.6f) << point->name();
    }
  }

  auto* lock = room->get_component_in_children<EnemySpawnManager>(true);
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->isOpen);
  EXPECT_EQ(lock->walls.size(), 4u) << "one barrier per opening";
  for (const auto& wall : lock->walls) {
    ASSERT_TRUE(wall);
    EXPECT_FALSE(wall->active_self()) << "barriers are down until a fight";
    EXPECT_EQ(wall->tag(), "wall");
    auto* box = wall->get_component<gc::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->is_trigger());
  }

  for (const char* quiet : {"roomStart", "roomEnd"}) {
    gc::GameObject* r = world.instantiate(world.assets().scene(quiet), {40, 40, 0});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->get_component_in_children<enemyScript>(true), nullptr) << quiet;
  }
}

// The shipped pieces work together: an enemy of the Empty room that has the avatar in front
// of it gives chase, and the room's lock bars its open exits (here the left and the right one,
// whose wall pieces a neighbour's doors would have cleared) and leaves the walled ones to
// their pieces; with the avatar gone from sight and out of combat they open again.
TEST_F(EnemyContentTest, AnEnemyThatSeesTheAvatarBarsTheRoom) {
  gc::install_animation(world);
  gc::GameObject* avatar = world.instantiate("player", {30, 30, 0});
  ASSERT_NE(avatar, nullptr);
  gc::GameObject* room = world.instantiate(world.assets().scene("roomEmpty"), {0, 0, 0});
  ASSERT_NE(room, nullptr);
  for (const char* piece : {"WallDoor_left", "WallDoor_right"}) {
    gc::GameObject* wall_piece = room->find_child(piece);
    ASSERT_NE(wall_piece, nullptr) << piece;
    world.destroy(wall_piece);
  }
  world.run_frames(2);  // the start rolls: some enemies may have left
  std::vector<enemyScript*> brains = room->get_components_in_children<enemyScript>();
  ASSERT_FALSE(brains.empty());
  auto* lock = room->get_component_in_children<EnemySpawnManager>(true);
  ASSERT_NE(lock, nullptr);
  auto* you = avatar->get_component<player>();
  ASSERT_NE(you, nullptr);
  EXPECT_TRUE(lock->isOpen);

  // Stand just ahead of one enemy's gun, along the way it looks.
  enemyScript* watcher = brains.front();
  gc::Vec3 at = watcher->g->transform().position() + watcher->g->transform().right() * 1.5f;
  avatar->transform().set_position(at);
  world.run_frames(10);
  EXPECT_EQ(watcher->e, enemyScript::Enemy::Chase);
  EXPECT_TRUE(you->inCombat);
  EXPECT_FALSE(lock->isOpen);
  ASSERT_EQ(lock->walls.size(), 4u);
  for (const auto& wall : lock->walls) {
    ASSERT_TRUE(wall);
    const bool open_doorway = wall->name() == "Barrier_left" || wall->name() == "Barrier_right";
    EXPECT_EQ(wall->active_self(), open_doorway) << wall->name() << ": up in a fight where its doorway is open";
  }

  // Gone far away: the enemy searches for three seconds, sweeps, and the fight is over.
  avatar->transform().set_position({30, 30, 0});
  world.run_frames(600);
  EXPECT_NE(watcher->e, enemyScript::Enemy::Chase);
  EXPECT_FALSE(you->inCombat);
  EXPECT_TRUE(lock->isOpen);
  for (const auto& wall : lock->walls) EXPECT_FALSE(wall && wall->active_self()) << "barriers down after the fight";
}

// The bestiary, where the enemy art is looked over, is reached from no other scene.
TEST_F(EnemyContentTest, TheBestiaryLoads) { EXPECT_NO_THROW(world.load_scene_now("bestiary")); }

}  // namespace
