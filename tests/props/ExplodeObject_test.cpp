// The explosive barrel: the roll that keeps one barrel in three, what sets it off, the damage
// bands by distance (open at 1.5, 3 and 5), a radius larger than the bands, and what the
// blast does besides: its effect, the hard shake, "explosion2", the barrel gone, once only,
// and the player and the props untouched.
#include "props/ExplodeObject.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "audio/AudioManager.hpp"
#include "enemies/EnemyHealth.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "player/player.hpp"
#include "props/destruction_object.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFullHealth = 100000;

class BarrelTest : public ::testing::Test {
 protected:
  BarrelTest() {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/props/fixtures", gc::AssetStore::default_root()});
    gc::install_physics(world);
    gc::install_audio(world, true);
    world.create_object("Registry")->add_component<AudioManager>();
    camera = world.create_object("Camera")->add_component<gc::Camera>();
    frames(1);
  }
  void frames(int n) { world.run_frames(n, kFrame); }

  // A barrel that has not made its existence roll yet (its start hook comes with the next
  // frame): the tests that blast it call Explode themselves, in the same frame.
  ExplodeObject* barrel(gc::Vec3 at = {0, 0, 0}) {
    return world.instantiate("test_barrel", at)->get_component<ExplodeObject>();
  }
  // An enemy-side target: a static box with a health of its own, far too much to die.
  EnemyHealth* target(gc::Vec3 at, float size = 0.4f) {
    gc::GameObject* o = world.create_object("Target");
    o->set_tag("enemy");
    o->set_layer(world.layer_index("Enemy"));
    o->transform().set_position(at);
    o->add_component<gc::BoxCollider>()->set_size({size, size});
    auto* h = o->add_component<EnemyHealth>();
    h->health = h->maxHealth = kFullHealth;
    return h;
  }
  int live(const std::string& name) const {
    int n = 0;
    for (gc::GameObject* o : world.objects()) n += o->name() == name && !o->destroy_pending();
    return n;
  }

  gc::World world;
  gc::Camera* camera = nullptr;
  gc::LogCapture log;
};

TEST_F(BarrelTest, OneBarrelInThreeStays) {
  std::map<int, int> kept, gone;
  int staying = 0;
  for (int i = 0; i < 300; ++i) {
    ExplodeObject* b = barrel({static_cast<float>(i), 50, 0});
    // The start hook by hand, so that the roll can be read before a removed barrel is freed.
    b->set_enabled(false);
    b->on_start();
    ASSERT_GE(b->exist, 0);
    ASSERT_LE(b->exist, 2);
    (b->game_object().destroy_pending() ? gone : kept)[b->exist]++;
    staying += !b->game_object().destroy_pending();
  }
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.count(1), 1u) << "only a roll of 1 keeps the barrel";
  EXPECT_EQ(gone.count(1), 0u);
  EXPECT_GT(gone[0], 60);
  EXPECT_GT(gone[2], 60);
  EXPECT_GT(kept[1], 70);
  EXPECT_LT(kept[1], 130);
  frames(1);
  EXPECT_EQ(live("Barrel"), staying);
}

TEST_F(BarrelTest, TheBlastHurtsByTheBandItsTargetStandsIn) {
  struct Case {
    const char* what;
    gc::Vec3 at;   // the target, from the barrel at the origin
    float radius;  // the barrel's
    int lo, hi;    // the health it may lose: the band's draw, plus a spread of 1
    bool reached;  // GiveDamage ran at all
  };
  const Case cases[] = {
      {"at the barrel", {0, 0, 0}, 5, 75, 180, true},
      {"inside the first band", {1, 0.5f, 0}, 5, 75, 180, true},
      {"exactly 1.5", {1.5f, 0, 0}, 5, 0, 1, true},
      {"inside the second band", {0, -2.2f, 0}, 5, 40, 120, true},
      {"exactly 3", {0, 3, 0}, 5, 0, 1, true},
      {"inside the third band", {-3.5f, 2, 0}, 5, 0, 50, true},
      {"the distance counts in depth too", {1, 0, 1.2f}, 5, 40, 120, true},
      {"exactly 5, its collider within the radius", {5, 0, 0}, 5, 0, 1, true},
      {"beyond the bands, inside a radius of 8", {0, 6.5f, 0}, 8, 0, 1, true},
      {"beyond the radius", {0, 8.5f, 0}, 8, 0, 0, false},
  };
  gc::random::seed(9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int least = 1 << 30, most = -1;
    for (int i = 0; i < 40; ++i) {
      EnemyHealth* h = target(c.at);
      ExplodeObject* b = barrel();
      b->radius = c.radius;
      b->Explode();
      const int lost = static_cast<int>(kFullHealth - h->health);
      least = std::min(least, lost);
      most = std::max(most, lost);
      EXPECT_EQ(h->changing, c.reached) << "a hit, even of 0, sets the bars going";
      world.destroy(&h->game_object());
      frames(1);
    }
    EXPECT_GE(least, c.lo);
    EXPECT_LE(most, c.hi);
    // The draws cover the band: 40 blasts come near both of its ends.
    if (c.hi - c.lo > 2) {
      EXPECT_LE(least, c.lo + (c.hi - c.lo) / 4);
      EXPECT_GE(most, c.hi - (c.hi - c.lo) / 4);
    }
  }
}

TEST_F(BarrelTest, ShotsSetItOffOnceAndNothingElseDoes) {
  struct Case {
    const char* tag;
    int shots;  // arriving in the same physics step
    bool blasts;
  };
  const Case cases[] = {{"bullet", 1, true}, {"tomahawk", 1, true}, {"shuriken", 1, true}, {"flegma", 1, true},
                        {"bullet", 3, true}, {"enemy", 1, false},   {"Player", 1, false},  {"Untagged", 1, false}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " x" + std::to_string(c.shots));
    // A barrel that stays: switched off, it makes no existence roll, and contacts reach it
    // whatever its enabled flag.
    ExplodeObject* b = barrel({x, 0, 0});
    b->set_enabled(false);
    b->radius = 1;
    frames(1);
    EnemyHealth* h = target({x + 0.5f, 0.5f, 0});
    gc::Ref<gc::GameObject> kept = &b->game_object();
    const int blasts_before = live("Blast");
    for (int i = 0; i < c.shots; ++i) {
      gc::GameObject* shot = world.create_object("Shot");
      shot->set_tag(c.tag);
      shot->transform().set_position({x - 2, 0, 0});
      auto* body = shot->add_component<gc::Rigidbody>();
      body->set_body_type(gc::BodyType::kinematic);
      auto* box = shot->add_component<gc::BoxCollider>();
      box->set_size({0.2f, 0.1f});
      box->set_trigger(true);
      body->set_velocity({30, 0});
    }
    frames(8);
    EXPECT_EQ(live("Blast") - blasts_before, c.blasts ? 1 : 0);
    EXPECT_EQ(!kept || kept->destroy_pending(), c.blasts);
    const int hits = h->health < kFullHealth ? 1 : 0;
    EXPECT_EQ(hits, c.blasts ? 1 : 0);
    for (gc::GameObject* o : world.objects())
      if (o->name() == "Shot") world.destroy(o);
    if (kept) world.destroy(kept.get());
    world.destroy(&h->game_object());
    frames(1);
    x += 6;
  }
}

TEST_F(BarrelTest, TheBlastShakesHardPlaysItsSoundAndSparesThePlayerAndTheProps) {
  gc::GameObject* avatar = world.create_object("Avatar");
  avatar->set_tag("Player");
  avatar->add_component<gc::BoxCollider>()->set_size({0.5f, 0.5f});
  auto* record = avatar->add_component<player>();
  record->set_enabled(false);
  record->health = 100;
  auto* crate = world.instantiate("test_breakable", {-1, 0, 0})->get_component<destruction_object>();
  // An enemy met through two of its colliders is hit once for each.
  EnemyHealth* twice = target({0.5f, 0.5f, 0});
  twice->game_object().add_component<gc::CircleCollider>()->set_radius(0.2f);
  frames(1);

  ExplodeObject* b = barrel({0, 0, 0});
  b->transform().set_rotation(gc::Quat::angle_axis(30, {0, 0, 1}));
  gc::Ref<gc::GameObject> self = &b->game_object();
  b->Explode();
  EXPECT_GE(kFullHealth - twice->health, 2 * 75);
  EXPECT_EQ(log.count("Sound: explosion2 not found"), 1);
  EXPECT_FALSE(crate->broken()) << "the blast does not break props";
  EXPECT_EQ(record->health, 100) << "nor hurt the player";
  int blasts = 0;
  for (gc::GameObject* o : world.objects())
    if (o->name() == "Blast") {
      ++blasts;
      EXPECT_EQ(o->transform().position(), (gc::Vec3{0, 0, 0}));
      EXPECT_EQ(o->transform().rotation(), b->transform().rotation());
    }
  EXPECT_EQ(blasts, 1);

  // The shake: stronger than a magnitude-1 shake can move the camera (0.25 units), over
  // fade-in and fade-out of 0.2 s each.
  float widest = 0;
  EXPECT_TRUE(camera->shaking());
  for (int i = 0; i < 22; ++i) {
    frames(1);
    widest = std::max(widest, camera->shake_offset().length());
  }
  EXPECT_GT(widest, 0.3f);
  EXPECT_LE(widest, 3 * camera->position_influence + 1e-4f);
  EXPECT_TRUE(camera->shaking()) << "22 frames in";
  frames(3);
  EXPECT_FALSE(camera->shaking()) << "over after 0.4 s";
  EXPECT_FALSE(self) << "the barrel is gone";
}

}  // namespace
