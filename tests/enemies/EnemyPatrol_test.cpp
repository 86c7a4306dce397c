// The wanderer: its spots inside the box of 3 around it, its speeds of 1 to 3, the wait at a
// spot and a zero wait, the re-roll against what blocks it in every step of the contact, and
// a real wall doing so through the physics.
#include "enemies/EnemyPatrol.hpp"

#include <set>
#include <string>

#include "mover_fixture.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "player/player.hpp"

namespace {

using mover_test::kFrame;

// Shares one move spot between the helpers and the tests: `spot` is whichever object the last call
// to `wanderer()` made, so `spot_at()` and `put_spot()` act on the newest wanderer only.
class EnemyPatrolTest : public mover_test::MoverTest {
 protected:
  EnemyPatrol* wanderer(gc::Vec2 from, float wait) {
    gc::GameObject* b = body(from);
    spot = world.create_object("MoveSpot");
    auto* w = b->add_component<EnemyPatrol>();
    w->moveSpot = spot;
    w->HealthBar = bar_of(b);
    w->startWaitTime = wait;
    return w;
  }
  gc::Vec2 spot_at() const { return spot->transform().position().xy(); }
  void put_spot(gc::Vec2 p) { spot->transform().set_position({p.x, p.y, 0}); }

  gc::GameObject* spot = nullptr;
};

TEST_F(EnemyPatrolTest, SpotsAndSpeedsAreRolledInTheBoxAroundIt) {
  gc::random::seed(11);
  EnemyPatrol* w = wanderer({4, -1}, 1);
  world.step_frame();
  std::set<float> speeds;
  // The box is measured afresh from the body on each pass, so the bounds compare exactly, while
  // the spot only has to land within them. The fixed seed makes the 200 rolls repeatable.
  for (int i = 0; i < 200; ++i) {
    w->move(w->moveSpot);
    const gc::Vec2 body_at = at(&w->game_object());
    EXPECT_EQ(w->minX, body_at.x - 3);
    EXPECT_EQ(w->maxY, body_at.y + 3);
    ASSERT_GE(spot_at().x, w->minX);
    ASSERT_LE(spot_at().x, w->maxX);
    ASSERT_GE(spot_at().y, w->minY);
    ASSERT_LE(spot_at().y, w->maxY);
    EXPECT_EQ(turned(&w->game_object()), spot_at().x < body_at.x);
    speeds.insert(w->speed);
  }
  // Set equality checks two things at once: no speed other than 1, 2 or 3 was rolled, and each of
  // the three came up.
  EXPECT_EQ(speeds, (std::set<float>{1, 2, 3}));
}

TEST_F(EnemyPatrolTest, StandsUntilTheAvatarIsOn) {
  auto* avatar = target->add_component<player>();
  avatar->set_enabled(false);
  EnemyPatrol* w = wanderer({1, 1}, 0);
  put_spot({3, 3});
  world.run_frames(10);
  EXPECT_EQ(at(&w->game_object()), (gc::Vec2{1, 1}));
  EXPECT_EQ(spot_at(), (gc::Vec2{3, 3})) << "no spot picked behind the curtain";
  // Only the player component goes; the target object it sat on is not destroyed.
  world.destroy(avatar);  // nothing switched off left to wait for
  world.run_frames(2);
  EXPECT_NE(spot_at(), (gc::Vec2{3, 3}));
  EXPECT_NE(at(&w->game_object()), (gc::Vec2{1, 1}));
}

TEST_F(EnemyPatrolTest, WaitsAtASpotAndAZeroWaitGoesOnAtOnce) {
  gc::random::seed(3);
  for (float wait : {0.0f, 0.5f}) {
    SCOPED_TRACE(wait);
    EnemyPatrol* w = wanderer({0, 0}, wait);
    world.step_frame();
    // At its spot now.
    put_spot(at(&w->game_object()) + gc::Vec2{0.2f, 0});
    // Read back rather than recomputed, so the exact comparisons below work on the stored
    // position.
    const gc::Vec2 arrived = spot_at();
    world.step_frame();
    if (wait == 0) {
      EXPECT_NE(spot_at(), arrived) << "the next spot at once";
      EXPECT_EQ(move_of(&w->game_object()), 1) << "never stands";
      EXPECT_EQ(w->waitTime, 0);
    } else {
      EXPECT_EQ(spot_at(), arrived);
      EXPECT_EQ(move_of(&w->game_object()), 0);
      EXPECT_NEAR(w->waitTime, wait - kFrame, 1e-6f);
      // With the frame already taken that makes 33, or 0.55 s at 60 frames a second, just past the
      // 0.5 s wait.
      world.run_frames(32);  // the rest of the half second, and a frame or two
      EXPECT_NE(spot_at(), arrived) << "after the wait";
      EXPECT_GT(w->waitTime, wait - 3 * kFrame) << "the wait starts afresh";
    }
    // The step lets the removal take effect before the next pass builds its own wanderer and spot.
    world.destroy(&w->game_object());
    world.step_frame();
  }
}

TEST_F(EnemyPatrolTest, RerollsItsSpotInEveryStepAgainstWhatBlocksIt) {
  struct Case {
    const char* tag;
    bool rerolls;
  };
  const Case cases[] = {{"wall", true},  {"gun", true},     {"floor", true},        {"Untagged", true},
                        {"enemy", true}, {"Player", false}, {"dest_object", false}, {"wood", false}};
  EnemyPatrol* w = wanderer({0, 0}, 1);
  world.step_frame();
  gc::GameObject* other = world.create_object("Other");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    other->set_tag(c.tag);
    // The contact is built by hand, with its tag matching the object's, so the handler is tested
    // without the physics.
    gc::Contact contact;
    contact.other = other;
    contact.other_tag = c.tag;
    // `before` is taken anew in each step, so a handler that answered only the first contact would
    // fail at step 1.
    for (int step = 0; step < 3; ++step) {
      const gc::Vec2 before = spot_at();
      w->on_solid_persist(contact);
      EXPECT_EQ(spot_at() != before, c.rerolls) << "step " << step;
    }
  }
}

TEST_F(EnemyPatrolTest, AWallItWalksIntoTurnsItBack) {
  EnemyPatrol* w = wanderer({0, 0}, 1);
  gc::GameObject& b = w->game_object();
  b.add_component<gc::Rigidbody>()->set_gravity_scale(0);
  b.add_component<gc::CircleCollider>()->set_radius(0.3f);
  gc::GameObject* wall = world.create_object("Wall");
  wall->set_tag("wall");
  wall->transform().set_position({1, 0, 0});
  wall->add_component<gc::BoxCollider>()->set_size({0.5f, 4});
  world.step_frame();
  // Its spot behind the wall, again and again, until the wall has made it pick another.
  const gc::Vec2 behind{2.5f, 0};
  bool turned_back = false;
  // The wall spans x from 0.75 to 1.25, so a body of radius 0.3 meets it with its centre near
  // 0.45. Even at speed 1 that takes about 27 frames, well within the 60.
  for (int frame = 0; frame < 60 && !turned_back; ++frame) {
    put_spot(behind);
    world.step_frame();
    turned_back = spot_at() != behind;
  }
  EXPECT_TRUE(turned_back);
  // A spot also changes on arrival, so the body must still be left of the wall's near face at 0.75
  // to show that the wall caused it.
  EXPECT_LT(at(&b).x, 1 - 0.25f) << "held by the wall";
}

}  // namespace
