// The enemy brain: the start rolls, the sight test (angle, range in space, the first thing the
// ray meets), patrol with its wrap, the chase distances, the search and its time, the sweep
// and its end, the frozen world while the avatar is off, and the weapon manager's alert.
#include "enemies/enemyScript.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../weapons/guns_fixture.hpp"
#include "audio/AudioManager.hpp"
#include "audio/soundtrack.hpp"
#include "common/anims.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/FieldOfView.hpp"
#include "enemies/enemy_gun_face.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/player.hpp"

namespace {

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step
constexpr float kSpeed = 2;     // every test kind walks this fast
constexpr float kNear = 1e-4f;

enum Layer { kDefault, kWall, kPlayer, kEnemy };

gc::AnimControllerRef controller(gc::World& world, const std::string& name) {
  return {name, &world.service<gc::AnimLibrary>().get(world, name)};
}

// A room with the avatar and one enemy built as a room scene builds it: the root, the body
// (brain, health, sprite, animator, collider) with its gun and health bar, the aim marker,
// the cone (blue, orange and red) and the patrol points.
class BrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.set_layer_names({"Default", "Wall", "Player", "Enemy"});
    world.assets().set_roots({GATECRAWL_TEST_DIR "/enemies/fixtures", gc::AssetStore::default_root()});
    gc::install_physics(world);
    world.create_object("Sounds")->add_component<AudioManager>();  // no sounds: each play is logged

    avatar = world.create_object("Player");
    avatar->set_tag("Player");
    avatar->set_layer(kPlayer);
    avatar->transform().set_position({50, 50, 0});
    auto* body = avatar->add_component<gc::Rigidbody>();
    body->set_body_type(gc::BodyType::kinematic);
    avatar->add_component<gc::CircleCollider>()->set_radius(0.3f);
    avatar_record = avatar->add_component<player>();
    avatar_record->PC = false;
  }

  // The enemy at `at`, its gun on the body, one kind walking at kSpeed (fire delay 1.25,
  // health 40), patrol points at `route`.
  enemyScript& make_enemy(gc::Vec2 at, std::vector<gc::Vec2> route = {}) {
    root = world.create_object("Enemy");
    body = world.create_object("body", root.get());
    body->transform().set_position({at.x, at.y, 0});
    body->set_layer(kEnemy);
    brain = body->add_component<enemyScript>();
    health = body->add_component<EnemyHealth>();
    sprite = body->add_component<gc::SpriteRenderer>();
    animator = body->add_component<gc::Animator>();
    auto* rb = body->add_component<gc::Rigidbody>();
    rb->set_body_type(gc::BodyType::kinematic);
    body->add_component<gc::CircleCollider>()->set_radius(0.3f);
    gun = world.create_object("gun", body.get())->add_component<enemy_gun_face>();
    bar = world.create_object("HealthBar", body.get());
    marker = world.create_object("aimEnemy");
    marker->transform().set_position({at.x + 1, at.y, 0});
    gc::GameObject* cone_object = world.create_object("Cone");
    cone = cone_object->add_component<FieldOfView>();
    cone_renderer = cone_object->add_component<gc::MeshRenderer>();
    for (const char* m : {"cone_blue", "cone_orange", "cone_red"}) cone->mats.push_back(gc::load_material(m));
    cone->layerMask = gc::LayerMask::layer(kWall);

    brain->enemy = {EnemyApper{controller(world, "test_enemy_walker"), kSpeed, 1.25f, 40}};
    brain->HealthBar = bar;
    brain->aimEnemy = marker;
    brain->FieldOfView = cone_object;
    brain->cantScanThrough = gc::LayerMask::layer(kWall) | gc::LayerMask::layer(kPlayer);
    for (gc::Vec2 p : route) {
      gc::GameObject* point = world.create_object("point");
      point->transform().set_position({p.x, p.y, 0});
      brain->path.push_back(point);
    }
    return *brain;
  }

  // Starts the enemy; the seed is one whose existence roll keeps it.
  void start() {
    gc::random::seed(kKeepingSeed);
    step();
    ASSERT_TRUE(root) << "the existence roll removed the enemy";
  }
  void step(int n = 1) { world.run_frames(n, kStep); }

  gc::GameObject* wall(gc::Vec2 at, gc::Vec2 size) {
    gc::GameObject* o = world.create_object("wall");
    o->set_layer(kWall);
    o->transform().set_position({at.x, at.y, 0});
    o->add_component<gc::BoxCollider>()->set_size(size);
    return o;
  }
  // Queries see bodies where the last physics step left them: a test that needs the sight ray
  // to find the avatar moves it before a step of the world's own (the enemy's start).
  void put_player(gc::Vec3 at) { avatar->transform().set_position(at); }
  gc::Vec2 body_at() const { return body->transform().position().xy(); }
  float move_param() const { return animator->get_float(anim_params::move); }
  const gc::Material* cone_colour() const { return cone_renderer->material.material; }
  const gc::Material* colour(int i) const { return cone->mats[static_cast<size_t>(i)].material; }
  float body_turn() const { return body->transform().local_euler_angles().y; }
  // The registry has no sounds, so each play leaves "Sound: NAME not found".
  int plays(const std::string& name) const { return log.count("Sound: " + name + " not found"); }

  static constexpr uint64_t kKeepingSeed = 3;
  gc::LogCapture log;
  gc::World world;
  gc::GameObject* avatar = nullptr;
  player* avatar_record = nullptr;
  gc::Ref<gc::GameObject> root;
  gc::Ref<gc::GameObject> body;
  gc::Ref<gc::GameObject> bar;
  gc::Ref<gc::GameObject> marker;
  enemyScript* brain = nullptr;
  EnemyHealth* health = nullptr;
  gc::SpriteRenderer* sprite = nullptr;
  gc::Animator* animator = nullptr;
  enemy_gun_face* gun = nullptr;
  FieldOfView* cone = nullptr;
  gc::MeshRenderer* cone_renderer = nullptr;
};

// ---- start ---------------------------------------------------------------------------------

TEST_F(BrainTest, TheStartRollsRemoveOneInTenAndPickTheKind) {
  // Three kinds; the world's draws at start are the brain's: existence 0..99, then the kind.
  const EnemyApper kinds[] = {{controller(world, "test_enemy_walker"), 1.5f, 0.8f, 30},
                              {controller(world, "test_enemy_still"), 2.5f, 1.1f, 55},
                              {controller(world, "test_enemy_walker"), 3.5f, 1.7f, 80}};
  int removed = 0, kept = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    gc::RandomSource expected;
    expected.seed(seed);
    int roll = static_cast<int>(expected.below(100));
    int kind = static_cast<int>(expected.below(3));

    make_enemy({0, 0});
    brain->enemy.assign(std::begin(kinds), std::end(kinds));
    gc::random::seed(seed);
    step();
    if (roll >= 90) {
      EXPECT_FALSE(root) << "the root goes with the body";
      ++removed;
      continue;
    }
    ASSERT_TRUE(root);
    ++kept;
    EXPECT_EQ(brain->kindOfEnemy, kind);
    EXPECT_FLOAT_EQ(brain->speed, kinds[kind].speed);
    EXPECT_FLOAT_EQ(health->health, kinds[kind].health);
    EXPECT_FLOAT_EQ(gun->startTimeBtwShots, kinds[kind].shotDelay);
    EXPECT_EQ(animator->controller_asset(), kinds[kind].anim.controller);
    EXPECT_EQ(brain->g.get(), gun) << "the gun is found among the body's children";
    EXPECT_EQ(brain->player.get(), avatar);
    world.destroy(root.get());
    step();
  }
  EXPECT_GT(removed, 0);
  EXPECT_GT(kept, removed);
}

TEST_F(BrainTest, ABossGunKeepsItsDelayAndABrainWithoutKindsKeepsItsSceneValues) {
  make_enemy({0, 0});
  gun->boss = true;
  gun->startTimeBtwShots = 2.25f;
  start();
  EXPECT_FLOAT_EQ(gun->startTimeBtwShots, 2.25f);
  EXPECT_FLOAT_EQ(brain->speed, kSpeed) << "the rest of the kind still applies";

  world.destroy(root.get());
  make_enemy({0, 0});
  brain->enemy.clear();
  brain->kindOfEnemy = 7;
  brain->speed = 1.75f;
  health->health = 60;
  start();
  EXPECT_EQ(brain->kindOfEnemy, 7);
  EXPECT_FLOAT_EQ(brain->speed, 1.75f);
  EXPECT_FLOAT_EQ(health->health, 60);
}

// ---- sight ---------------------------------------------------------------------------------

TEST_F(BrainTest, TheSightTestNeedsTheAngleTheRangeInSpaceAndTheFirstHitOnTheAvatar) {
  struct Case {
    const char* what;
    gc::Vec3 player_at;
    bool wall_between;
    bool seen;
  };
  // The enemy at the origin looks along +x (aim point (1, 0)); sight angle 30, range 5.
  const Case cases[] = {
      {"straight ahead", {3, 0, 0}, false, true},
      {"behind a wall inside the cone", {3, 0, 0}, true, false},
      {"13 degrees off the aim", {3, 0.7f, 0}, false, true},
      {"17 degrees off the aim", {3, 0.9f, 0}, false, false},
      {"behind the enemy", {-3, 0, 0}, false, false},
      {"just inside the range", {4.9f, 0, 0}, false, true},
      {"5 away in space, 4 in the plane", {4, 0, 3}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_enemy({0, 0});
    if (c.wall_between) wall({1.5f, 0}, {0.2f, 2});
    put_player(c.player_at);
    start();
    brain->aimPoint = {1, 0};
    marker->transform().set_position({1, 0, 0});
    brain->distance = 5;
    step();
    EXPECT_EQ(brain->e == enemyScript::Enemy::Chase, c.seen);
    world.destroy(root.get());
    for (gc::GameObject* o : world.objects())
      if (o->name() == "wall") world.destroy(o);
    step();
  }
}

TEST_F(BrainTest, TheSightTestTurnsTheConeWithTheGun) {
  make_enemy({2, 1});
  start();
  brain->aimPoint = {2, 4};
  step();
  EXPECT_EQ(cone->origin, gun->transform().position());
  EXPECT_FLOAT_EQ(cone->startingAngle, 90 + cone->fov / 2);
}

// ---- patrol --------------------------------------------------------------------------------

TEST_F(BrainTest, AnEmptyPatrolPathLeavesTheEnemyStandingAndReArmed) {
  make_enemy({1, 1});
  start();
  brain->counter = 3;
  brain->timer = 0.5f;
  brain->playSeek = brain->playSaw = false;
  gun->shootPlayer = true;
  for (int i = 0; i < 5; ++i) {
    step();
    EXPECT_EQ(brain->counter, 0);
    EXPECT_EQ(body_at(), (gc::Vec2{1, 1}));
  }
  EXPECT_EQ(brain->e, enemyScript::Enemy::Idle);
  EXPECT_FLOAT_EQ(brain->timer, 3);
  EXPECT_FLOAT_EQ(brain->distance, 5);
  EXPECT_TRUE(brain->playSeek && brain->playSaw);
  EXPECT_FALSE(gun->shootPlayer);
  EXPECT_EQ(cone_colour(), colour(0));
}

TEST_F(BrainTest, PatrolWalksTowardThePointWithItsGazeAheadAndMirrorsTheSprite) {
  struct Case {
    const char* what;
    gc::Vec2 body_at;
    int counter;
    gc::Vec2 look_at;  // where the aim marker glides
  };
  // Points (2, 0), (2, 3), (-1, 3).
  const Case cases[] = {
      {"far from the point", {0, 0}, 0, {2, 0}},
      {"within 0.75: the next point", {1.4f, 0}, 0, {2, 3}},
      {"within 0.75 of the last point: that point", {-0.4f, 3}, 2, {-1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_enemy(c.body_at, {{2, 0}, {2, 3}, {-1, 3}});
    start();
    brain->counter = c.counter;
    gc::Vec2 gaze = marker->transform().position().xy();
    gc::Vec2 point = brain->path[static_cast<size_t>(c.counter)]->transform().position().xy();
    step();
    gc::Vec2 expected_gaze = gc::lerp(gaze, c.look_at, 2 * kStep);
    EXPECT_NEAR(gc::distance(marker->transform().position().xy(), expected_gaze), 0, kNear);
    EXPECT_EQ(brain->aimPoint, marker->transform().position().xy());
    EXPECT_NEAR(gc::distance(body_at(), c.body_at), kSpeed * kStep, kNear);
    EXPECT_NEAR(gc::distance(body_at(), point), gc::distance(c.body_at, point) - kSpeed * kStep, kNear);
    EXPECT_EQ(sprite->flip_x, point.x < c.body_at.x);
    EXPECT_FLOAT_EQ(move_param(), 1);
    world.destroy(root.get());
    step();
  }
}

TEST_F(BrainTest, TheRouteStartsAgainAfterOneStepOnThePastTheEndIndex) {
  make_enemy({0.1f, 0}, {{0, 0}, {1, 0}});
  start();
  step();
  ASSERT_EQ(brain->counter, 1) << "the first step reached point 0";
  for (int i = 0; i < 100 && brain->counter == 1; ++i) step();
  ASSERT_EQ(brain->counter, 2) << "point 1 reached";
  float reached_at = body_at().x;
  EXPECT_GT(reached_at, 0.6f);
  step();
  EXPECT_EQ(brain->counter, 0) << "one step past the end, then the route starts again";
  EXPECT_FLOAT_EQ(body_at().x, reached_at) << "standing through both steps";
  step();
  EXPECT_EQ(brain->counter, 0);
  EXPECT_NEAR(body_at().x, reached_at - kSpeed * kStep, kNear) << "back toward point 0";
}

// ---- chase ---------------------------------------------------------------------------------

TEST_F(BrainTest, TheChaseClosesInStandsOrBacksAwayByDistanceAndDoesNothingAtTheEdges) {
  struct Case {
    float player_x;  // the enemy stands at the origin
    float moved;     // signed: toward the player is positive
    float move;      // the "move" parameter after the step (0.25: untouched)
    float turn;      // body y-rotation after the step
    float range;     // sight range after the step (4: untouched)
  };
  const Case cases[] = {
      {4, kSpeed * kStep, 1, 0, 5.7f},
      {-4, kSpeed * kStep, 1, 180, 5.7f},
      {3, 0, 0.25f, 90, 4},
      {2, 0, 0, 90, 4},
      {1.5f, 0, 0.25f, 90, 4},
      {1, -kSpeed * kStep, 1, 180, 5.7f},
      {-1, -kSpeed * kStep, 1, 0, 5.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("player at x " + std::to_string(c.player_x));
    make_enemy({0, 0});
    start();
    put_player({c.player_x, 0, 0});
    brain->e = enemyScript::Enemy::Chase;
    // A turn the step would not give, and values it would not write, to see what it touches.
    body->transform().set_local_euler_angles({0, 90, 0});
    animator->set_float(anim_params::move, 0.25f);
    brain->distance = 4;
    brain->timer = 1;
    step();
    EXPECT_EQ(brain->e, enemyScript::Enemy::Chase);
    float toward = c.player_x > 0 ? 1.0f : -1.0f;
    EXPECT_NEAR(body_at().x * toward, c.moved, kNear);
    EXPECT_FLOAT_EQ(move_param(), c.move);
    EXPECT_NEAR(body_turn(), c.turn, 1e-3f);
    EXPECT_FLOAT_EQ(brain->distance, c.range);
    // What every chase step does, whatever the distance.
    EXPECT_FLOAT_EQ(brain->timer, 3);
    EXPECT_TRUE(gun->shootPlayer);
    EXPECT_TRUE(avatar_record->inCombat);
    EXPECT_EQ(brain->aimPoint, (gc::Vec2{c.player_x, 0}));
    EXPECT_EQ(cone_colour(), colour(2));
    if (c.turn != 90) {
      EXPECT_NEAR(std::abs(bar->transform().rotation().w), 1, 1e-5f) << "the bar stays level";
    }
    world.destroy(root.get());
    step();
  }
}

// A real enemy's body: dynamic, so the physics stops it at whatever it walks into.
void make_dynamic(gc::GameObject* body) {
  auto* rb = body->get_component<gc::Rigidbody>();
  rb->set_body_type(gc::BodyType::dynamic);
  rb->set_gravity_scale(0);
  rb->set_fixed_rotation(true);
}

// A chase that cannot go on does something else within a second or so. The player out of sight
// behind a wall: the chase turns into a search of where he is, and the search ends in the
// sweep and the patrol. The body pressed against something the sight ray passes (another
// enemy in the way, here a block on the Default layer): it steps aside and goes round. Left
// as it was, either enemy pushed at the obstacle for as long as the player stayed
// within five units, and kept the room barred.
TEST_F(BrainTest, AChaseBehindAWallTurnsIntoASearchThatEndsOnPatrol) {
  make_enemy({0, 0});
  make_dynamic(body.get());
  wall({1.2f, 0}, {0.5f, 6});
  put_player({4, 0, 0});
  start();
  brain->e = enemyScript::Enemy::Chase;
  int chase_steps = 0;
  while (brain->e == enemyScript::Enemy::Chase && chase_steps < 500) {
    step();
    ++chase_steps;
  }
  EXPECT_EQ(brain->e, enemyScript::Enemy::Check);
  EXPECT_NEAR(chase_steps * kStep, 1, 2 * kStep) << "a second without sight of the player";
  EXPECT_LT(body_at().x, 1) << "it did not get through";
  EXPECT_EQ(brain->lastPlayerPos, (gc::Vec2{4, 0})) << "it searches where the player is";
  int later = 0;
  while (brain->e != enemyScript::Enemy::Idle && later < 1000) {
    step();
    ++later;
    ASSERT_NE(brain->e, enemyScript::Enemy::Chase) << "the player never comes into sight again";
  }
  EXPECT_EQ(brain->e, enemyScript::Enemy::Idle) << "the search and the sweep end";
  EXPECT_FALSE(avatar_record->inCombat);
}

TEST_F(BrainTest, AChaseBlockedWhereItSeesThePlayerStepsAsideAndGoesRound) {
  make_enemy({0, 0});
  make_dynamic(body.get());
  // Something the size of another enemy, which the sight ray passes.
  wall({1.2f, 0}, {0.6f, 0.6f})->set_layer(kDefault);
  const gc::Vec2 player_at{4.5f, 0};
  put_player({player_at.x, player_at.y, 0});
  start();
  brain->e = enemyScript::Enemy::Chase;
  int steps = 0, longest_still = 0, still = 0;
  gc::Vec2 last = body_at();
  // Until it stands at its distance, past the block.
  while (gc::distance(body_at(), player_at) > 3.01f && steps < 750) {
    step();
    ++steps;
    ASSERT_EQ(brain->e, enemyScript::Enemy::Chase) << steps;
    still = gc::distance(body_at(), last) < 1e-3f ? still + 1 : 0;
    longest_still = std::max(longest_still, still);
    last = body_at();
  }
  EXPECT_GT(body_at().x, 1.2f) << "round the block after " << steps << " steps";
  EXPECT_LE(steps * kStep, 3) << "pressed a second, a sidestep, and on";
  EXPECT_LE(longest_still * kStep, 1 + 2 * kStep) << "never stopped for more than the second it takes to notice";
}

// Standing at its distance from a player in sight who holds still, the enemy fires from one
// spot for a second and a half, then steps across the line to him, the other way each time;
// it never stands rooted, never leaves its distance band, and the chase goes on.
TEST_F(BrainTest, AtItsDistanceTheEnemyStepsFromSideToSideBetweenVolleys) {
  make_enemy({0, 0});
  put_player({2.3f, 0, 0});
  start();
  brain->e = enemyScript::Enemy::Chase;
  int longest_still = 0, still = 0, turns = 0;
  float last_dy = 0;
  gc::Vec2 last = body_at();
  for (int i = 0; i < 400; ++i) {  // 8 s
    step();
    ASSERT_EQ(brain->e, enemyScript::Enemy::Chase) << i;
    const gc::Vec2 now = body_at();
    still = gc::distance(now, last) < 1e-5f ? still + 1 : 0;
    longest_still = std::max(longest_still, still);
    const float dy = now.y - last.y;
    if (dy != 0) {
      if (last_dy != 0 && (dy > 0) != (last_dy > 0)) ++turns;
      last_dy = dy;
    }
    last = now;
    const float gap = gc::distance(now, {2.3f, 0});
    ASSERT_GT(gap, 1.5f) << i;
    ASSERT_LT(gap, 3.1f) << i;
  }
  EXPECT_NEAR(longest_still * kStep, 1.5f, 2 * kStep) << "still between steps for the hold time";
  EXPECT_GE(turns, 2) << "one way, back, and the first way again in 8 s";
  EXPECT_TRUE(gun->shootPlayer);
}

TEST_F(BrainTest, APlayerAtFiveAndAHalfWhoStaysInSightIsChasedOnBeyondTheRangeHeIsLost) {
  struct Case {
    float player_x;
    bool chased_again;  // the second step ran the chase (timer 3, range 5.7) rather than the search
  };
  for (Case c : {Case{5.5f, true}, Case{5.8f, false}}) {
    SCOPED_TRACE("player at x " + std::to_string(c.player_x));
    make_enemy({0, 0});
    put_player({c.player_x, 0, 0});
    start();
    brain->e = enemyScript::Enemy::Chase;
    brain->distance = 5.7f;
    step();
    // Farther than 5: a search of where he is now, and the same step still closes in.
    EXPECT_EQ(brain->e, enemyScript::Enemy::Check);
    EXPECT_EQ(brain->lastPlayerPos, (gc::Vec2{c.player_x, 0}));
    EXPECT_EQ(marker->transform().position(), (gc::Vec3{c.player_x, 0, 0}));
    EXPECT_NEAR(body_at().x, kSpeed * kStep, kNear);
    EXPECT_FLOAT_EQ(brain->distance, 5.7f);

    step();
    EXPECT_EQ(brain->timer == 3, c.chased_again);
    EXPECT_FLOAT_EQ(brain->distance, c.chased_again ? 5.7f : 5.0f);
    EXPECT_EQ(cone_colour(), colour(c.chased_again ? 2 : 1));
    world.destroy(root.get());
    step();
  }
}

TEST_F(BrainTest, EachChaseCallsOutOnceAsksForTheAttackTrackAndAnAlertedEnemyChasesInSilence) {
  // A music player whose tracks have no clips: the attack track never plays, so every ask
  // starts it afresh and leaves its line.
  world.create_object("Music")->add_component<soundtrack>()->tracks.resize(9);
  make_enemy({0, 0});
  put_player({20, 0, 0});
  start();
  step(5);
  EXPECT_EQ(log.count("Attack music"), 0) << "not while patrolling";
  put_player({2, 0, 0});
  auto spotted = [&] { return plays("enemy_spotted1") + plays("enemy_spotted2") + plays("enemy_spotted3"); };
  brain->SetToChase();
  step(5);
  EXPECT_EQ(spotted(), 1);
  EXPECT_FALSE(brain->playSaw);
  EXPECT_EQ(log.count("Attack music"), 5);

  log.clear();
  brain->playSaw = true;
  brain->SetToChaseAfterShoot();
  step(5);
  EXPECT_EQ(brain->e, enemyScript::Enemy::Chase);
  EXPECT_EQ(spotted(), 0);
}

// ---- search and sweep ----------------------------------------------------------------------

TEST_F(BrainTest, ASearchThatNeverArrivesEndsAfterThreeSecondsAndTheSweepEndsASecondAfterItsLastPoint) {
  make_enemy({0, 0});
  start();
  avatar_record->inCombat = true;
  brain->lastPlayerPos = {100, 0};
  brain->aimPoint = {100, 0};
  brain->e = enemyScript::Enemy::Check;
  brain->side = 3;
  int search_steps = 0;
  while (brain->e == enemyScript::Enemy::Check && search_steps < 1000) {
    step();
    ++search_steps;
    EXPECT_TRUE(avatar_record->inCombat) << "the lock stays up while searching";
  }
  EXPECT_NEAR(search_steps * kStep, 3, kStep + 1e-4f);
  EXPECT_NEAR(body_at().x, (search_steps - 1) * kSpeed * kStep, 1e-3f) << "walked every step but the last";
  EXPECT_EQ(brain->aimPoint, (gc::Vec2{100, 0})) << "the gun keeps pointing where the player was";
  EXPECT_EQ(plays("enemy_seek"), 1);
  EXPECT_EQ(cone_colour(), colour(1));
  EXPECT_EQ(brain->e, enemyScript::Enemy::Spin);
  EXPECT_EQ(brain->side, 0);
  EXPECT_FLOAT_EQ(move_param(), 0);

  // The sweep: the gaze goes up 1.5, right 1.5, down 2, left 1.5 and up again, the body stays.
  gc::Vec2 at = body_at();
  marker->transform().set_position({at.x, at.y, 0});
  gc::Vec2 low = at, high = at;
  double last_point_at = -1;
  int guard = 0;
  while (brain->e == enemyScript::Enemy::Spin && ++guard < 1000) {
    step();
    gc::Vec2 gaze = marker->transform().position().xy();
    low = {std::min(low.x, gaze.x), std::min(low.y, gaze.y)};
    high = {std::max(high.x, gaze.x), std::max(high.y, gaze.y)};
    if (brain->side == 4 && last_point_at < 0) last_point_at = world.time().time;
    EXPECT_FALSE(avatar_record->inCombat);
  }
  ASSERT_EQ(brain->e, enemyScript::Enemy::Idle);
  EXPECT_EQ(body_at(), at);
  EXPECT_NEAR(high.y - at.y, 1.5f, 0.06f);
  EXPECT_NEAR(high.x - at.x, 1.5f, 0.06f);
  EXPECT_NEAR(at.y - low.y, 2, 0.06f);
  EXPECT_NEAR(at.x - low.x, 1.5f, 0.06f);
  ASSERT_GT(last_point_at, 0);
  // The side reaches 4 in one step; the next starts the first ending, one second long.
  EXPECT_NEAR(world.time().time - last_point_at, 1 + kStep, kStep + 1e-4f);
  EXPECT_TRUE(brain->playSeek && brain->playSaw);
}

// ---- the avatar switched off ---------------------------------------------------------------

TEST_F(BrainTest, WhileTheAvatarIsSwitchedOffEveryEnemyStandsFrozen) {
  struct Case {
    const char* what;
    enemyScript::Enemy state;
    float player_x;  // where the state goes on for a step
  };
  for (Case c : {Case{"patrolling", enemyScript::Enemy::Idle, 20}, Case{"chasing", enemyScript::Enemy::Chase, 2},
                 Case{"searching", enemyScript::Enemy::Check, 20}, Case{"sweeping", enemyScript::Enemy::Spin, 20}}) {
    SCOPED_TRACE(c.what);
    make_enemy({0, 0}, {{3, 3}});
    put_player({c.player_x, 0, 0});
    start();
    brain->lastPlayerPos = {-3, -3};
    brain->e = c.state;
    step();
    avatar_record->set_enabled(false);
    put_player({4, 0, 0});
    gc::Vec2 at = body_at();
    gc::Vec2 aim = brain->aimPoint;
    const gc::Material* shown = cone_colour();
    float timer = brain->timer;
    gc::Vec3 gaze = marker->transform().position();
    int side = brain->side;
    step(20);
    EXPECT_EQ(brain->e, c.state);
    EXPECT_EQ(body_at(), at);
    EXPECT_EQ(brain->aimPoint, aim);
    EXPECT_EQ(cone_colour(), shown);
    EXPECT_FLOAT_EQ(brain->timer, timer);
    EXPECT_EQ(marker->transform().position(), gaze);
    EXPECT_EQ(brain->side, side);
    avatar_record->set_enabled(true);
    world.destroy(root.get());
    step();
  }
}

TEST_F(BrainTest, WalkAnimationsAreFedOnlyToKindsThatHaveParameters) {
  make_enemy({0, 0}, {{3, 0}});
  brain->enemy = {EnemyApper{controller(world, "test_enemy_still"), kSpeed, 1, 40}};
  start();
  step(3);
  EXPECT_GT(body_at().x, 0) << "it walks all the same";
  EXPECT_EQ(log.count("move"), 0) << "no warning about an unknown parameter";
}

// ---- the weapon manager's alert ------------------------------------------------------------

class AlertTest : public weapons_test::GunsFixture {
 protected:
  // An enemy whose brain is switched off, so only the alert changes it.
  enemyScript* enemy_at(gc::Vec2 at) {
    enemyScript* brain = target("enemy", "Enemy", at, 1000)->game_object().add_component<enemyScript>();
    brain->set_enabled(false);
    return brain;
  }
};

TEST_F(AlertTest, ShotsWithAmmunitionAndPunchesThatLandAlertTheEnemiesAround) {
  struct Case {
    const char* what;
    int ammo;  // -1: bare hands
    gc::Vec2 enemy_at;
    bool alerted;
  };
  // The weapon sprite is at (0.5, 0); the alert box is 18 x 10 around it, the punch box 1 x 1.
  const Case cases[] = {
      {"a shot, inside the box", 5, {8, 4}, true}, {"a shot, outside the box", 5, {10, 0}, false},
      {"an empty magazine", 0, {3, 0}, false},     {"a punch that lands", -1, {0.7f, 0}, true},
      {"a punch that misses", -1, {3, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    start();
    if (c.ammo >= 0) hold(0, c.ammo, 30, 7);
    enemyScript* brain = enemy_at(c.enemy_at);
    frames(1);
    g->shoot();
    EXPECT_EQ(brain->e == enemyScript::Enemy::Chase, c.alerted);
    EXPECT_EQ(brain->playSaw, !c.alerted);
  }
}

}  // namespace
