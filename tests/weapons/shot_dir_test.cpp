// Projectiles: flight, the order in which a contact is judged, the impact, the knock-back,
// damage to the avatar through the shield, and the range after which a stray shot goes.
#include "weapons/shot_dir.hpp"

#include <map>

#include "platform/anim/animator.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "shots_fixture.hpp"

namespace {

// Adds to the shared fixture a way to fire a shot and a way to hand it a contact directly, so that
// single contacts can be judged without flying the shot into anything.
class ShotDirTest : public shots_test::ShotsFixture {
 protected:
  // A projectile from the fixture template at `at`, flying along +x (or turned by degrees).
  shot_dir* fire(gc::Vec2 at, bool enemy_shot = false, float degrees = 0) {
    gc::GameObject* o = world.instantiate("test_shot", {at.x, at.y, 0}, gc::Quat::angle_axis(degrees, {0, 0, 1}));
    auto* shot = o->get_component<shot_dir>();
    // The side is set before any frame runs, so it is already in place when the shot first moves
    // or meets something.
    shot->enemyOrBoss = enemy_shot;
    return shot;
  }
  // A contact as the physics step reports it, with a fresh object of that tag.
  void touch(shot_dir* shot, const std::string& tag) {
    // The object gets a tag but no collider or body here, so the physics step has nothing to
    // report for it and the call below is the one contact the shot receives.
    gc::GameObject* other = world.create_object(tag);
    other->set_tag(tag);
    shot->on_trigger_begin(gc::Contact{nullptr, other, tag});
  }
  // Both halves matter: zero speed ends the flight, and the disabled collider keeps the physics
  // step from reporting further contacts for a shot that is still in the world.
  static bool stopped(shot_dir* shot) {
    return shot->moveSpeed == 0 && !shot->get_component<gc::BoxCollider>()->enabled();
  }
};

// The template flies at 10 units a second, so half a second covers 5. Turned by 90 degrees the
// shot's own x axis points along +y, and by 180 degrees along -x; the other coordinate has to stay
// put.
TEST_F(ShotDirTest, FliesAlongItsOwnXAxis) {
  shot_dir* up = fire({0, 0}, false, 90);
  shot_dir* left = fire({0, 2}, false, 180);
  seconds(0.5f);
  EXPECT_NEAR(up->transform().position().x, 0, 1e-3);
  EXPECT_NEAR(up->transform().position().y, 5, 0.1);
  EXPECT_NEAR(left->transform().position().x, -5, 0.1);
  EXPECT_NEAR(left->transform().position().y, 2, 1e-3);
}

TEST_F(ShotDirTest, ContactOrderDecidesWhatStopsItAndWhatItSounds) {
  enum Sound { none, any_wall, wall1 };
  struct Case {
    const char* tag;
    bool enemy_shot;
    bool stops;
    Sound sound;
  };
  // Walls, doors and wood stop shots from either side, and wood always sounds the same clip.
  // Enemies and the boss stop a player's shot but let an enemy's through, silently in both cases.
  // dest_object stops both sides without a sound, and the remaining tags do nothing.
  const Case cases[] = {
      {"wall", false, true, any_wall},      {"door", false, true, any_wall},     {"wall_door", false, true, any_wall},
      {"up_door", false, true, any_wall},   {"down_door", true, true, any_wall}, {"left_door", false, true, any_wall},
      {"right_door", true, true, any_wall}, {"wood", false, true, wall1},        {"wood", true, true, wall1},
      {"enemy", false, true, none},         {"Boss", false, true, none},         {"enemy", true, false, none},
      {"Boss", true, false, none},          {"dest_object", false, true, none},  {"dest_object", true, true, none},
      {"gate", false, false, none},         {"gate", true, false, none},         {"bullet", false, false, none},
      {"gun", false, false, none},          {"floor", false, false, none},       {"Untagged", false, false, none},
      {"cam_switch", true, false, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.enemy_shot ? " (enemy shot)" : " (player shot)"));
    shot_dir* shot = fire({0, 0}, c.enemy_shot);
    // Plays are told apart by object, not by clip name, because two walls in a row may pick the
    // same clip.
    gc::GameObject* before = latest_play();
    touch(shot, c.tag);
    EXPECT_EQ(stopped(shot), c.stops);
    if (c.sound == none) {
      EXPECT_EQ(latest_play(), before);
    } else {
      // Must hold before the name is read; otherwise last_sound() could report the clip of an
      // earlier row.
      ASSERT_NE(latest_play(), before);
      std::string heard = last_sound();
      if (c.sound == wall1) {
        EXPECT_EQ(heard, "impact_wall1");
      } else {
        EXPECT_TRUE(heard == "impact_wall1" || heard == "impact_wall2" || heard == "impact_wall3") << heard;
      }
    }
    world.destroy(&shot->game_object());
  }
}

TEST_F(ShotDirTest, WallsAndDoorsPlayEachOfTheThreeImpactsAlike) {
  std::map<std::string, int> heard;
  const int hits = 600;
  for (int i = 0; i < hits; ++i) {
    shot_dir* shot = fire({0, 0});
    touch(shot, i % 2 ? "door" : "wall");
    ++heard[last_sound()];
    world.destroy(&shot->game_object());
    if (i % 50 == 0) frames();  // let the transient objects go
  }
  // Three distinct names mean that each clip came up and that nothing else was played.
  ASSERT_EQ(heard.size(), 3u);
  // Each clip is expected 200 times in 600 hits. The standard deviation is the root of 600 * 1/3 *
  // 2/3, about 11.5, so a margin of 45 rarely fails by chance.
  for (const char* name : {"impact_wall1", "impact_wall2", "impact_wall3"})
    EXPECT_NEAR(heard[name], hits / 3, 45) << name;  // about 4 standard deviations
}

TEST_F(ShotDirTest, ImpactHidesStopsAndRemovesTheShotAndLeavesAFadingEffect) {
  shot_dir* shot = fire({1, 2});
  // Lets the shot start, so that its trail is emitting and there is something for hit() to switch
  // off.
  frames();
  gc::Vec3 at = shot->transform().position();
  auto* trail = shot->shot_particle->get_component<gc::ParticleEmitter>();
  ASSERT_TRUE(trail->is_emitting());
  // Counted right before hit(), so the one extra object afterwards can only be the effect, which
  // is then found at the end of the list.
  size_t objects_before = world.objects().size();
  shot->hit();

  EXPECT_EQ(shot->moveSpeed, 0);
  EXPECT_FALSE(shot->shot_light->active_self());
  EXPECT_FALSE(shot->get_component<gc::Animator>()->enabled());
  EXPECT_FALSE(shot->get_component<gc::SpriteRenderer>()->enabled());
  EXPECT_FALSE(shot->get_component<gc::BoxCollider>()->enabled());
  EXPECT_FALSE(trail->is_emitting());
  ASSERT_EQ(world.objects().size(), objects_before + 1);
  gc::Ref<gc::GameObject> effect = world.objects().back();
  EXPECT_EQ(effect->name(), "Impact");
  EXPECT_NEAR((effect->transform().position() - at).length(), 0, 1e-4);
  EXPECT_NEAR((effect->transform().right() - gc::Vec3{1, 0, 0}).length(), 0, 1e-5) << "no rotation";
  EXPECT_NEAR((effect->transform().up() - gc::Vec3{0, 1, 0}).length(), 0, 1e-5);

  // The effect goes once its burst has faded; the stopped shot stays 3 s for its trail.
  gc::Ref<gc::GameObject> body = &shot->game_object();
  seconds(1);
  EXPECT_TRUE(gone(effect));
  EXPECT_NEAR((body->transform().position() - at).length(), 0, 1e-4);
  // 2.9 s after the hit the body must still be there; the next 0.2 s carry it past the 3 s.
  seconds(1.9f);
  EXPECT_FALSE(gone(body));
  seconds(0.2f);
  EXPECT_TRUE(gone(body));
}

TEST_F(ShotDirTest, KnockBackPushesTheEnemyAwayAtThrustThenStopsIt) {
  // The enemy sits 0.2 off the flight line, so pushing it away from the shot differs from pushing
  // it along the flight.
  gc::Ref<gc::GameObject> target = enemy({2, 0.2f});
  shot_dir* shot = fire({0, 0});
  gc::Rigidbody* body = target->get_component<gc::Rigidbody>();
  int frame = 0;
  while (shot->moveSpeed != 0 && frame++ < 60) frames();
  ASSERT_EQ(shot->moveSpeed, 0) << "a player shot stops at the enemy";
  gc::Vec2 away = (target->transform().position() - shot->transform().position()).xy().normalized();
  EXPECT_NEAR(body->velocity().length(), 2, 1e-3);
  // The dot product is 2 times the cosine of the angle between push and `away`, so 1.99 allows
  // under 6 degrees. Once the shot is closer than 2 units, a push straight along +x would miss
  // that bound.
  EXPECT_GT(gc::dot(body->velocity(), away), 1.99f);
  seconds(0.15f);
  EXPECT_NEAR(body->velocity().length(), 2, 1e-3) << "still within the 0.2 s";
  seconds(0.1f);
  EXPECT_EQ(body->velocity().length(), 0);
}

// The obstacles stand in flight order at 2, 3.5, 5, 6.5 and 8. The wall is less than 0.8 s away at
// 10 units a second, so the 90 frames are ample.
TEST_F(ShotDirTest, AnEnemyShotFliesThroughTwoEnemiesAndAGateAndStopsAtTheWall) {
  gc::Ref<gc::GameObject> first = enemy({2, 0});
  box("gate", {3.5f, 0}, {0.3f, 3}, true);
  gc::Ref<gc::GameObject> second = enemy({5, 0}, "Boss");
  gc::Ref<gc::GameObject> third = enemy({6.5f, 0});
  box("wall", {8, 0});
  shot_dir* shot = fire({0, 0}, true);
  for (int frame = 0; frame < 90 && shot->moveSpeed != 0; ++frame) frames();
  ASSERT_EQ(shot->moveSpeed, 0);
  EXPECT_NEAR(shot->transform().position().x, 7.75f, 0.25f) << "stopped at the wall's face";
  EXPECT_EQ(last_sound().rfind("impact_wall", 0), 0u) << last_sound();
  seconds(0.3f);  // the pushes end
  // Both enemies were pushed along the flight and are still again; the boss has no push.
  EXPECT_GT(first->transform().position().x, 2.3f);
  EXPECT_GT(third->transform().position().x, 6.8f);
  EXPECT_NEAR(second->transform().position().x, 5, 1e-3);
  EXPECT_EQ(first->get_component<gc::Rigidbody>()->velocity().length(), 0);
  EXPECT_EQ(third->get_component<gc::Rigidbody>()->velocity().length(), 0);
}

TEST_F(ShotDirTest, AKnockedEnemyDestroyedDuringTheKnockIsSkipped) {
  gc::Ref<gc::GameObject> target = enemy({0.5f, 0});
  shot_dir* shot = fire({0, 0});
  touch(shot, "wall");  // stopped, so the enemy contact below only knocks
  shot->on_trigger_begin(gc::Contact{nullptr, target, "enemy"});
  // The knock has just begun. The 0.3 s that follow run past its 0.2 s end, where the routine
  // would otherwise stop a body that no longer exists.
  world.destroy(target.get());
  seconds(0.3f);
  EXPECT_FALSE(target);
}

TEST_F(ShotDirTest, TheAvatarTakesTheDamageThroughItsShieldEvenBeforeTheShotStarted) {
  gc::GameObject* avatar = make_avatar_object({3, 0});
  player* p = avatar->add_component<player>();
  p->health = 100;
  p->shield = 5;
  shot_dir* shot = fire({0, 0}, true);
  shot->damage = 12;
  // Spawned this frame: its start hook has not run when the physics step reports the contact.
  ASSERT_FALSE(shot->started());
  shot->on_trigger_begin(gc::Contact{nullptr, avatar, "Player"});
  // The shield takes 5 of the 12 and is used up; the other 7 come off the health, 100 to 93.
  EXPECT_EQ(p->shield, 0);
  EXPECT_EQ(p->health, 93);
  EXPECT_TRUE(stopped(shot));
}

TEST_F(ShotDirTest, AShotThatHitsNothingGoesAfterFortyUnitsWhateverItsSpeed) {
  for (float speed : {3.0f, 12.0f, 40.0f}) {
    SCOPED_TRACE(speed);
    shot_dir* shot = fire({0, 0});
    shot->moveSpeed = speed;
    gc::Ref<gc::GameObject> o = &shot->game_object();
    float last_flying = 0;
    // The cap is 20 s of frames; the slowest shot needs about 13.3 s for 40 units. gone(o) is
    // tested first because `shot` is a plain pointer and may not be used after the object goes.
    for (int frame = 0; frame < 60 * 20 && !gone(o); ++frame) {
      if (shot->moveSpeed != 0) last_flying = shot->distance_flown();
      frames();
    }
    ASSERT_TRUE(gone(o));
    // The last distance seen in flight may fall short of 40 by at most one frame's travel: 0.05
    // units at speed 3, about 0.67 at speed 40. The extra 0.001 absorbs rounding.
    EXPECT_GT(last_flying, 40 - speed / 60.0f - 1e-3f);
    EXPECT_LE(last_flying, 40.0f);
  }
}

TEST_F(ShotDirTest, AStrayShotIsRemovedOnlyAfterItsKnockBackEnds) {
  gc::Ref<gc::GameObject> target = enemy({0.5f, 0});
  shot_dir* shot = fire({0, 0}, true);
  // At 10 units a second the range is used up after 0.1 s, while the push lasts 0.2 s, so the
  // removal falls due in the middle of the push.
  shot->maxDistance = 1;  // runs out right after passing the enemy
  gc::Ref<gc::GameObject> o = &shot->game_object();
  gc::Rigidbody* body = target->get_component<gc::Rigidbody>();
  bool pushed = false;
  for (int frame = 0; frame < 60 && !gone(o); ++frame) {
    frames();
    // Remembered across frames, since the velocity is back to zero by the time the loop ends.
    pushed = pushed || body->velocity().length() > 1.9f;
  }
  EXPECT_TRUE(pushed);
  frames();
  EXPECT_TRUE(gone(o));
  // A push cut short by the shot's removal would leave the enemy drifting at 2 units a second.
  EXPECT_EQ(body->velocity().length(), 0) << "the push ended before the shot went";
}

}  // namespace
