// Enemy health: hits and the killing-hit rule, the projectile spread and a stored "dev" that
// cannot divide, the bars and their timer, the death once the trailing bar arrives with every
// step of it, and the experience orbs it leaves and their payout.
#include "enemies/EnemyHealth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioManager.hpp"
#include "common/anims.hpp"
#include "common/tags.hpp"
#include "enemies/EnemySpawnManager.hpp"
#include "enemies/enemy_gun_face.hpp"
#include "enemies/loot_follow.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/text.hpp"
#include "player/exp_container.hpp"
#include "player/player.hpp"
#include "props/ExplodeObject.hpp"
#include "weapons/guns.hpp"
#include "weapons/shot_dir.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world with what an enemy's health talks to, each found by its tag: the avatar (its own
// hooks off), the weapon manager (off; the tests set its damage), the orb holder, the blood
// handler, an empty sound registry (every name played is logged as not found), the main
// camera and two room locks, and one enemy: a root over the body, whose first child is the bar
// group with the two bars.
class EnemyHealthTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }

  void reset() {
    w.reset();
    w = std::make_unique<gc::World>();
    world().assets().set_roots({GATECRAWL_TEST_DIR "/enemies/fixtures", gc::AssetStore::default_root()});
    gc::install_physics(world());

    gc::GameObject* a = world().create_object("Player");
    a->set_tag(tags::Player);
    a->transform().set_position({-2, 0, 0});
    a->add_component<gc::CircleCollider>()->set_radius(0.3f);
    avatar = a->add_component<player>();
    avatar->set_enabled(false);
    avatar->inCombat = true;
    gc::GameObject* counter = world().create_object("ExpText");
    counter->set_tag(tags::exp_text);
    counter->add_component<gc::Animator>()->set_controller("health_test_counter");

    gc::GameObject* g = world().create_object("Guns");
    g->set_tag(tags::gun_manager);
    weapons = g->add_component<guns>();
    weapons->set_enabled(false);

    gc::GameObject* s = world().create_object("Scene");
    s->set_tag(tags::scene);
    s->add_component<exp_container>()->exp = {templ("health_test/orb")};
    gc::GameObject* b = world().create_object("Blood");
    b->set_tag(tags::blood_particle_system);
    blood = b->add_component<gc::BloodSplash>();
    world().create_object("Sounds")->add_component<AudioManager>();
    camera = world().create_object("Camera")->add_component<gc::Camera>();

    // Another room's lock comes first in the world; the enemy stands in its own room.
    other_lock = lock_in("OtherRoom");
    lock = lock_in("Room");
    root = world().create_object("Enemy", &lock->game_object());
    body = world().create_object("Body", root.get());
    body->set_tag(tags::enemy);
    sprite = body->add_component<gc::SpriteRenderer>();
    gc::GameObject* group = world().create_object("HealthBar", body.get());
    bar_animator = group->add_component<gc::Animator>();
    bar_animator->set_controller("health_test_bar");
    bar = world().create_object("Bar", group);
    orange = world().create_object("OrangeBar", group);
    health = body->add_component<EnemyHealth>();
    health->Bar = bar;
    health->OrangeBar = orange;
    health->HealthBar = group;
    health->FloatingText = templ("health_test/number");
    health->DieAnim = templ("health_test/die_anim");
    health->DieParticles = templ("health_test/die_particles");
    health->DmgParticles = templ("health_test/dmg_particles");
    health->drop = templ("health_test/drop");
    frames(1);  // the start hooks
    log.clear();
  }

  EnemySpawnManager* lock_in(const std::string& room) {
    auto* l = world().create_object(room)->add_component<EnemySpawnManager>();
    l->walls = {world().create_object(room + "Barrier")};
    l->CloseDoors();
    // Its own frame would follow the avatar's flag: only a death's OpenDoors opens it here.
    l->set_enabled(false);
    return l;
  }

  gc::TemplateRef templ(const std::string& name) {
    return gc::TemplateRef{name, &world().assets().template_blueprint(name)};
  }
  void frames(int n) { world().run_frames(n, kFrame); }
  // Frames until the enemy root is gone; -1 when it is still there after ten seconds. The
  // orange bar's last x-scale is kept in last_orange_x.
  int frames_until_removed() {
    for (int i = 1; i <= 600; ++i) {
      if (orange) last_orange_x = orange->transform().local_scale().x;
      frames(1);
      if (!root) return i;
    }
    return -1;
  }

  std::vector<gc::GameObject*> named(const std::string& name) const {
    std::vector<gc::GameObject*> out;
    for (gc::GameObject* o : world().objects())
      if (o->name() == name && !o->destroy_pending()) out.push_back(o);
    return out;
  }
  int count(const std::string& name) const { return static_cast<int>(named(name).size()); }

  // What a projectile of the player does on touching the body.
  void projectile(const std::string& tag, gc::GameObject* shot = nullptr) {
    health->on_trigger_begin(gc::Contact{{}, shot, tag, {}, {}});
  }

  // The names the sound registry was asked to play since the last call, in order.
  std::vector<std::string> sounds_played() {
    std::vector<std::string> names;
    const std::string head = "Sound: ", tail = " not found";
    for (const std::string& line : log.lines())
      if (line.rfind(head, 0) == 0 && line.size() >= head.size() + tail.size())
        names.push_back(line.substr(head.size(), line.size() - head.size() - tail.size()));
    log.clear();
    return names;
  }

  gc::World& world() const { return *w; }

  gc::LogCapture log;
  std::unique_ptr<gc::World> w;
  player* avatar = nullptr;
  guns* weapons = nullptr;
  gc::BloodSplash* blood = nullptr;
  gc::Camera* camera = nullptr;
  EnemySpawnManager* lock = nullptr;
  EnemySpawnManager* other_lock = nullptr;
  gc::Ref<gc::GameObject> root, body, bar, orange;
  gc::SpriteRenderer* sprite = nullptr;
  gc::Animator* bar_animator = nullptr;
  gc::Ref<EnemyHealth> health;
  float last_orange_x = 1;
};

// ---- hits ------------------------------------------------------------------------------------

TEST_F(EnemyHealthTest, AHitTestsTheDrawnAmountAndSubtractsTheWholeOne) {
  struct Case {
    float health, dmg;
    float left;
    bool killing;  // the death animation is spawned
    const char* number;
  };
  const Case cases[] = {
      {9.9f, 9.6f, -0.1f, false, "10"},  // 9.9 - 9.6 > 0, so 10 is taken
      {10, 10, 0, true, "10"},           // exactly 0 is a killing hit
      {10, 9.5f, 0, false, "10"},        // 9.5 rounds to 10 and leaves 0 without the animation
      {5, 12.4f, 0, true, "12"},         // overkill stops at 0
      {100, 2.5f, 98, false, "2"},       // halves to even
      {100, 3.5f, 96, false, "4"},
  };
  gc::GameObject* holder = body->children().front();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dmg);
    health->health = c.health;
    const int die_anims = count("DieAnim"), numbers = count("Number"), sparks = count("DmgParticles");
    health->GiveDamage(c.dmg, 0);
    EXPECT_NEAR(health->health, c.left, 1e-5);
    EXPECT_EQ(count("DieAnim") - die_anims, c.killing ? 1 : 0);
    EXPECT_EQ(count("DmgParticles") - sparks, 1);
    ASSERT_EQ(count("Number") - numbers, 1);
    gc::GameObject* number = named("Number").back();
    EXPECT_EQ(number->parent(), holder) << "numbers hang under the body's first child";
    EXPECT_EQ(number->get_component_in_children<gc::Text>()->text, c.number);
    EXPECT_TRUE(health->changing);
  }
  for (gc::GameObject* anim : named("DieAnim")) EXPECT_EQ(anim->parent(), holder);
}

TEST_F(EnemyHealthTest, ProjectilesTakeTheDamageInHandWithTheDefaultSpread) {
  weapons->damage = 25;
  EXPECT_EQ(EnemyHealth::projectile_spread(25), 2) << "25 / 10 = 2.5 rounds to 2";
  bool low = false, high = false;
  for (int i = 0; i < 300; ++i) {
    health->health = 1000;
    projectile(tags::bullet);
    const float taken = 1000 - health->health;
    ASSERT_GE(taken, 25);
    ASSERT_LE(taken, 27);
    low = low || taken == 25;
    high = high || taken == 27;
  }
  EXPECT_TRUE(low && high);
  // The weapon in hand at the moment of contact counts, not the one that fired.
  weapons->damage = 3;
  health->health = 100;
  projectile(tags::bullet);
  EXPECT_FLOAT_EQ(health->health, 97) << "3 / 10 rounds to a spread of 0";
}

// A stored "dev" of 0 would divide by zero, a negative one would turn the range upside down and
// one past the key's range would be no spread worth the name: each reads as the default 10, with
// one warning however many hits there are.
TEST(EnemyHealthDev, AStoredDevThatCannotDivideReadsAsTheDefaultWithOneWarning) {
  struct Case {
    std::optional<float> stored;
    int spread;  // of a weapon damage of 25
    int warnings;
  };
  const Case cases[] = {
      {std::nullopt, 2, 0}, {10, 2, 0}, {5, 5, 0}, {0, 2, 1}, {-4, 2, 1}, {1e9f, 2, 1}, {INFINITY, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    gc::World world;
    if (c.stored) gc::settings().set_float("dev", *c.stored);
    auto* weapons = world.create_object("Guns")->add_component<guns>();
    weapons->set_enabled(false);
    weapons->game_object().set_tag(tags::gun_manager);
    auto* health = world.create_object("Body")->add_component<EnemyHealth>();
    gc::LogCapture log;
    EXPECT_EQ(EnemyHealth::projectile_spread(25), c.spread);
    weapons->damage = 25;
    for (int i = 0; i < 20; ++i) {
      health->health = 1000;
      health->on_trigger_begin(gc::Contact{{}, {}, tags::bullet, {}, {}});
      const float taken = 1000 - health->health;
      ASSERT_TRUE(std::isfinite(health->health));
      ASSERT_GE(taken, 25);
      ASSERT_LE(taken, 25 + c.spread);
    }
    EXPECT_EQ(log.count("\"dev\""), c.warnings);
  }
}

TEST_F(EnemyHealthTest, OnlyThePlayersProjectilesHurtAnEnemyThatIsAliveAndSwitchedOn) {
  struct Case {
    const char* tag;
    bool enabled;
    float health;
    bool hurts;
  };
  const Case cases[] = {
      {tags::bullet, true, 50, true},   {tags::flegma, true, 50, true},     {tags::shuriken, true, 50, true},
      {tags::tomahawk, true, 50, true}, {tags::enemy, true, 50, false},     {tags::wall, true, 50, false},
      {tags::Player, true, 50, false},  {tags::bullet, false, 50, false},    // a sleeping boss
      {tags::bullet, true, 0, false},   {tags::bullet, true, -0.1f, false},  // dying
  };
  weapons->damage = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.enabled ? "" : ", switched off") + " at " + std::to_string(c.health));
    health->set_enabled(c.enabled);
    health->health = c.health;
    const size_t drops = blood->particle_count();
    const int sparks = count("DmgParticles"), numbers = count("Number");
    projectile(c.tag);
    EXPECT_EQ(health->health < c.health, c.hurts);
    EXPECT_EQ(count("DmgParticles") - sparks, c.hurts ? 1 : 0);
    EXPECT_EQ(count("Number") - numbers, c.hurts ? 1 : 0);
    EXPECT_EQ(blood->particle_count() > drops, c.hurts) << "blood only with a hit";
  }
}

// A body on a moving rigidbody with a wider trigger under it: the shot crosses the trigger
// first, then reaches the body a few frames later, and it is still one hit, dealt by the
// health alone (the projectile deals none).
TEST_F(EnemyHealthTest, AFlyingShotHitsOnceThoughItTouchesTwoOfTheBodysColliders) {
  body->transform().set_position({2, 0, 0});
  body->set_layer(world().layer_index("Default"));
  body->add_component<gc::Rigidbody>()->set_body_type(gc::BodyType::dynamic);
  body->add_component<gc::BoxCollider>()->set_size({0.5f, 0.5f});
  gc::GameObject* hitbox = world().create_object("Hitbox", body.get());
  auto* trigger = hitbox->add_component<gc::CircleCollider>();
  trigger->set_radius(0.6f);
  trigger->set_trigger(true);

  gc::GameObject* shot = world().create_object("Shot");
  shot->set_tag(tags::bullet);
  shot->transform().set_position({0.5f, 0, 0});
  auto* box = shot->add_component<gc::BoxCollider>();
  box->set_size({0.2f, 0.1f});
  box->set_trigger(true);
  shot->add_component<shot_dir>()->moveSpeed = 10;
  weapons->damage = 3;  // a spread of 0
  frames(30);
  EXPECT_FLOAT_EQ(health->health, 97);
  EXPECT_EQ(count("DmgParticles"), 1);
  EXPECT_EQ(shot->get_component<shot_dir>()->moveSpeed, 0) << "the shot stopped at the body";
}

// ---- bars --------------------------------------------------------------------------------------

TEST_F(EnemyHealthTest, TheBarShowsForThreeSecondsFromTheHitThatShowedItWhateverFollows) {
  EXPECT_EQ(bar_animator->current_state(), "hidden");
  health->GiveDamage(1, 0);
  EXPECT_TRUE(health->show);
  EXPECT_EQ(bar_animator->current_state(), "healthbar_in");
  frames(120);  // 2 s
  health->GiveDamage(1, 0);
  frames(50);  // 2.83 s
  EXPECT_EQ(bar_animator->current_state(), "healthbar_in") << "still shown";
  frames(12);  // 3.03 s
  EXPECT_EQ(bar_animator->current_state(), "healthbar_out") << "the second hit did not extend it";
  EXPECT_FALSE(health->show);

  // The first hit after it hid starts a new cycle.
  health->GiveDamage(1, 0);
  EXPECT_EQ(bar_animator->current_state(), "healthbar_in");
  frames(175);
  EXPECT_EQ(bar_animator->current_state(), "healthbar_in");
  frames(10);
  EXPECT_EQ(bar_animator->current_state(), "healthbar_out");
}

TEST_F(EnemyHealthTest, ABarWhoseEnemyWasSwitchedOffWhileShownShowsAgainLater) {
  health->GiveDamage(1, 0);
  frames(60);
  root->set_active(false);  // the player left the room behind: the bar's routine ends
  frames(400);
  root->set_active(true);
  health->GiveDamage(1, 0);
  EXPECT_TRUE(health->show);
  frames(1);
  EXPECT_EQ(bar_animator->current_state(), "healthbar_in");
  frames(185);
  EXPECT_EQ(bar_animator->current_state(), "healthbar_out");
  EXPECT_FALSE(health->show);
}

TEST_F(EnemyHealthTest, TheRedBarJumpsTheOrangeOneEasesAfterAndHealingIsCutToTheMaximum) {
  health->GiveDamage(40, 0);
  frames(1);
  EXPECT_FLOAT_EQ(bar->transform().local_scale().x, 0.6f);
  EXPECT_FLOAT_EQ(bar->transform().local_scale().y, 0.5f);
  const float orange_x = orange->transform().local_scale().x;
  EXPECT_GT(orange_x, 0.6f);
  EXPECT_NEAR(orange_x, 1 - 0.4f * 4 * kFrame, 1e-4) << "a step of 4 x frame time toward the red bar";
  frames(200);
  EXPECT_NEAR(orange->transform().local_scale().x, 0.6f, 0.001f);
  EXPECT_FALSE(health->changing) << "the bars stop once the orange one has arrived";

  health->health = 150;  // a tower heals past the maximum
  frames(1);
  EXPECT_FLOAT_EQ(health->health, 100);
}

TEST_F(EnemyHealthTest, TheMaximumIsTheHealthAtStart) {
  health.reset();
  auto* late = world().create_object("Late")->add_component<EnemyHealth>();
  late->health = 80;
  frames(1);
  EXPECT_FLOAT_EQ(late->maxHealth, 80);
}

// ---- death -------------------------------------------------------------------------------------

TEST_F(EnemyHealthTest, KilledByPunchExplosionOrDeathBlastTheEnemyDiesOnceTheOrangeBarArrives) {
  struct Case {
    const char* by;
    float health, dmg, dev;
  };
  const Case cases[] = {{"punch", 3, 5, 2}, {"explosion", 10, 20, 1}, {"death blast", 100, 500, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.by);
    reset();
    health->health = c.health;
    health->GiveDamage(c.dmg, c.dev);
    EXPECT_FLOAT_EQ(health->health, 0);
    EXPECT_EQ(count("DieAnim"), 1) << "a killing hit";
    frames(30);
    ASSERT_TRUE(root) << "dying until the orange bar arrives";
    EXPECT_FALSE(health->isPlaying);
    EXPECT_EQ(count("Orb"), 0);
    EXPECT_TRUE(avatar->inCombat);
    sounds_played();

    const int more = frames_until_removed();
    EXPECT_GT(more, 30) << "the orange bar takes about 1.7 s from full to empty";
    ASSERT_NE(more, -1);
    EXPECT_LT(last_orange_x, 0.01f) << "the bar was all but empty the frame before";
    const int orbs = count("Orb");
    EXPECT_TRUE(orbs == 1 || orbs == 2) << orbs;
    EXPECT_EQ(count("DieParticles"), orbs);
    EXPECT_EQ(count("Drop"), 1);
    EXPECT_FALSE(avatar->inCombat);
    EXPECT_TRUE(lock->isOpen) << "the enemy's own room opens at once";
    EXPECT_FALSE(lock->walls[0]->active_self());
    EXPECT_FALSE(other_lock->isOpen);
    EXPECT_TRUE(camera->shaking());
    const std::vector<std::string> played = sounds_played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0] == "enemy_die3" || played[0] == "enemy_die4") << played[0];
    EXPECT_FALSE(body) << "the body went with its root";
    EXPECT_EQ(count("DieAnim") + count("Number"), 0) << "and so did what hung under it";
  }
}

TEST_F(EnemyHealthTest, DieRunsOnlyAtZeroAndOnlyOnce) {
  // A gun under the body (its own hooks off: only its ammunition roll matters here).
  auto* gun = world().create_object("Gun", body.get())->add_component<enemy_gun_face>();
  gun->set_enabled(false);
  health->health = 1;
  health->Die();
  EXPECT_FALSE(health->isPlaying);
  EXPECT_FALSE(gun->dropped);
  EXPECT_TRUE(sprite->enabled());

  health->health = 0;
  const size_t drops = blood->particle_count();
  health->Die();
  EXPECT_TRUE(health->isPlaying);
  EXPECT_GT(blood->particle_count(), drops) << "the body bleeds";
  EXPECT_TRUE(gun->dropped) << "the gun made its ammunition roll";
  EXPECT_FALSE(sprite->enabled()) << "the body's sprite is hidden";
  EXPECT_TRUE(root->destroy_pending());
  const int orbs = count("Orb");
  health->Die();
  EXPECT_EQ(count("Orb"), orbs) << "no second death";
  EXPECT_EQ(sounds_played().size(), 1u);
}

// A barrel blast (or a punch, or the death blast) that reaches an enemy already dying, its
// killing hit taken and its bar running down, or already dead, its death run this frame and its
// removal due at the frame's end, passes it by: no second death animation, no number, no
// particles, no flinch; and the enemy still dies once.
TEST_F(EnemyHealthTest, ADyingOrDeadEnemyTakesNoFurtherHitAndDiesOnce) {
  enum class By { barrel, punch, death_blast };
  struct Case {
    const char* what;
    By by;
    bool dead;
  };
  const Case cases[] = {
      {"a second barrel on a dying enemy", By::barrel, false},
      {"a second barrel on a dead enemy", By::barrel, true},
      {"a punch on a dying enemy", By::punch, false},
      {"the death blast on a dead enemy", By::death_blast, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    body->add_component<gc::CircleCollider>()->set_radius(0.3f);
    auto* look = body->add_component<gc::Animator>();
    look->set_controller("enemy_grunt");
    auto hit = [&] {
      switch (c.by) {
        case By::barrel: {
          // A barrel a unit away: its first band takes 75 or more.
          gc::GameObject* b = world().create_object("Barrel");
          b->transform().set_position(body->transform().position() + gc::Vec3{1, 0, 0});
          b->add_component<ExplodeObject>()->Explode();
          break;
        }
        case By::punch:
          health->GiveDamage(5, 2);
          break;
        case By::death_blast:
          health->GiveDamage(500, 0);
          break;
      }
    };
    health->health = 3;
    hit();  // the killing hit: the punch takes 5 to 7, the blasts far more
    ASSERT_FLOAT_EQ(health->health, 0);
    ASSERT_EQ(count("DieAnim"), 1);
    frames(2);
    ASSERT_EQ(look->current_state(), anim_states::death);
    if (c.dead) health->Die();
    const int die_anims = count("DieAnim"), numbers = count("Number"), sparks = count("DmgParticles");
    const bool changing = health->changing;
    hit();
    EXPECT_EQ(count("DieAnim"), die_anims) << "no second death animation";
    EXPECT_EQ(count("Number"), numbers);
    EXPECT_EQ(count("DmgParticles"), sparks);
    EXPECT_FLOAT_EQ(health->health, 0);
    EXPECT_EQ(health->changing, changing) << "the bars go on as they were";
    EXPECT_EQ(look->get_float(anim_params::hurt), 0);
    EXPECT_EQ(look->get_float(anim_params::die), 1);
    sounds_played();
    if (!c.dead) {
      ASSERT_GT(frames_until_removed(), 0);
      EXPECT_EQ(sounds_played().size(), 1u) << "one death";
    } else {
      frames(1);
      EXPECT_FALSE(root);
      EXPECT_TRUE(sounds_played().empty()) << "its death has run already";
    }
    const int orbs = count("Orb");
    EXPECT_TRUE(orbs == 1 || orbs == 2) << orbs;
  }
}

TEST_F(EnemyHealthTest, BothDeathSoundsTurnUp) {
  std::set<std::string> heard;
  for (int i = 0; i < 40; ++i) health->PlaySound();
  for (const std::string& s : sounds_played()) heard.insert(s);
  EXPECT_EQ(heard, (std::set<std::string>{"enemy_die3", "enemy_die4"}));
}

TEST_F(EnemyHealthTest, EachOrbComesWithItsParticlesBesideTheBody) {
  body->transform().set_position({1, 2, 0});
  std::set<int> seen;
  for (int i = 0; i < 30; ++i) {
    for (const char* name : {"Orb", "DieParticles"})
      for (gc::GameObject* o : named(name)) world().destroy(o);
    frames(1);
    health->SpawnExp();
    const std::vector<gc::GameObject*> orbs = named("Orb");
    seen.insert(static_cast<int>(orbs.size()));
    EXPECT_EQ(count("DieParticles"), static_cast<int>(orbs.size()));
    for (gc::GameObject* orb : orbs) {
      EXPECT_NEAR(orb->transform().position().x, 1, 0.17f + 1e-5);
      EXPECT_FLOAT_EQ(orb->transform().position().y, 2);
    }
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

// ---- orbs ----------------------------------------------------------------------------------------

TEST(LootFollowPayout, TheExpBonusIsAWholeNumberRoundedHalfToEven) {
  struct Case {
    float worth, bonus, paid;
  };
  const Case cases[] = {{7.2f, 0, 7.2f}, {7.2f, 0.5f, 11.2f}, {5, 0.5f, 7}, {7, 0.5f, 11}, {3, 2, 9}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(loot_follow::payout(c.worth, c.bonus), c.paid) << c.worth << " " << c.bonus;
}

TEST_F(EnemyHealthTest, AnOrbFliesToThePlayerAndPaysItsRolledWorthWithTheBonus) {
  struct Case {
    float stored_bonus;
    float random_dev;
  };
  for (Case c : {Case{0, 0.5f}, Case{0.5f, 0}}) {
    SCOPED_TRACE(c.stored_bonus);
    reset();
    gc::settings().set_float("exp", c.stored_bonus);
    avatar->exp = 1;
    gc::Ref<gc::GameObject> orb = world().instantiate(templ("health_test/orb"), {1, 0.5f, 0});
    auto* loot = orb->get_component<loot_follow>();
    loot->randomDev = c.random_dev;
    frames(1);
    const float rolled = loot->exp;
    EXPECT_GE(rolled, 7.2f - c.random_dev);
    EXPECT_LE(rolled, 7.2f + c.random_dev);
    EXPECT_EQ(loot->Player.get(), &avatar->game_object());
    for (int i = 0; i < 120 && orb; ++i) frames(1);
    ASSERT_FALSE(orb) << "the orb reached the player and went";
    EXPECT_FLOAT_EQ(avatar->exp, 1 + loot_follow::payout(rolled, c.stored_bonus));
    EXPECT_EQ(sounds_played(), std::vector<std::string>{"loot_gain"});
    EXPECT_EQ(world().find_with_tag(tags::exp_text)->get_component<gc::Animator>()->current_state(), "gainExp");
  }
  EXPECT_FLOAT_EQ(avatar->exp, 1 + 11.2f) << "7.2 with a bonus of 0.5 pays 11.2";
}

// The death banks the run's experience and the summary shows it: an orb (from one of the death
// blast's kills) that reaches the body afterwards must not add to the run's `exp`, where the
// next gate would clear it unbanked. It waits, and a revive collects it.
TEST_F(EnemyHealthTest, AnOrbPaysNothingToADyingAvatarAndWaitsForARevive) {
  gc::settings().set_float("exp", 0);
  avatar->exp = 3;
  avatar->health = 0;
  avatar->isDying = true;
  gc::Ref<gc::GameObject> orb = world().instantiate(templ("health_test/orb"), {-2, 0.1f, 0});
  orb->get_component<loot_follow>()->randomDev = 0;
  frames(120);
  ASSERT_TRUE(orb) << "the orb lies on the body untaken";
  EXPECT_FLOAT_EQ(avatar->exp, 3);
  EXPECT_TRUE(sounds_played().empty());

  avatar->Revive();
  for (int i = 0; i < 120 && orb; ++i) frames(1);
  EXPECT_FALSE(orb) << "the revived avatar takes it";
  EXPECT_FLOAT_EQ(avatar->exp, 3 + 7.2f);
}

// The body's look through the shipped controller of an enemy kind: a hit cues "hurt", which
// plays the flinch once with the white flash and clears itself; the killing hit cues "die",
// which flashes and holds the fall until the enemy is removed.
TEST_F(EnemyHealthTest, AHitFlinchesTheBodyOnceAndTheKillingHitHoldsItsFall) {
  auto* look = body->add_component<gc::Animator>();
  look->set_controller("enemy_grunt");
  ASSERT_TRUE(look->has_parameter(anim_params::hurt));
  const gc::Material* own = sprite->shared_material();
  ASSERT_TRUE(health->whiteMaterial && health->whiteMaterial->flash);
  auto flashing = [&] { return sprite->shared_material() == health->whiteMaterial; };
  health->health = health->maxHealth = 100;

  health->GiveDamage(10, 0);
  EXPECT_EQ(look->get_float(anim_params::hurt), 1);
  frames(1);
  EXPECT_EQ(look->current_state(), anim_states::hurt);
  frames(1);
  EXPECT_EQ(look->get_float(anim_params::hurt), 0) << "the flinch clears its cue as it begins";
  EXPECT_TRUE(flashing());
  frames(6);  // 0.12 s in
  EXPECT_FALSE(flashing()) << "the flash lasts the flinch's first tenth of a second";
  EXPECT_EQ(sprite->shared_material(), own);
  frames(6);
  EXPECT_EQ(look->current_state(), "idle") << "back after 0.2 s";
  frames(30);
  EXPECT_EQ(look->current_state(), "idle") << "one hit, one flinch";
  EXPECT_EQ(look->get_float(anim_params::die), 0);

  // The killing hit, then a punch on the dying enemy: the fall goes on, no flinch.
  health->GiveDamage(500, 0);
  EXPECT_EQ(look->get_float(anim_params::hurt), 0);
  EXPECT_EQ(look->get_float(anim_params::die), 1);
  frames(2);
  EXPECT_EQ(look->current_state(), anim_states::death);
  EXPECT_TRUE(flashing());
  health->GiveDamage(5, 2);
  frames(20);
  EXPECT_EQ(look->current_state(), anim_states::death);
  EXPECT_FALSE(flashing());
  EXPECT_EQ(look->get_float(anim_params::hurt), 0);
  EXPECT_EQ(look->get_float(anim_params::die), 1) << "held while the bar runs down";
  EXPECT_GT(frames_until_removed(), 0);
}

// Healed from 0 before its bar arrived (what the boss towers do for the boss), the enemy
// stands up again; a hit that carries health to just below 0 without the death animation
// still shows the fall.
TEST_F(EnemyHealthTest, TheFallEndsWhenTheEnemyIsHealedAndComesWithEveryHitToZero) {
  auto* look = body->add_component<gc::Animator>();
  look->set_controller("enemy_grunt");
  health->health = health->maxHealth = 9.9f;
  for (int i = 0; i < 200; ++i) {  // draws of 9.5..9.9 that round to 10 but pass the test
    health->health = 9.9f;
    health->GiveDamage(9.5f, 0.35f);
    if (health->health < 0) break;
  }
  ASSERT_LT(health->health, 0);
  EXPECT_EQ(look->get_float(anim_params::die), 1);
  frames(1);
  EXPECT_EQ(look->current_state(), anim_states::death);

  health->health = 5;
  frames(1);
  EXPECT_EQ(look->get_float(anim_params::die), 0);
  frames(1);
  EXPECT_EQ(look->current_state(), "idle");
}

}  // namespace
