// The tutorial's breakables and its enemy: what breaks them, one item per hit without a
// break animation and one in all with it, the enemy's item a second after its death (also
// when its body is gone by then), and the area that plays an animation for the player.
#include "story/Tut_dest_object.hpp"

#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "story/TriggerAnim.hpp"
#include "tutorial_fixture.hpp"

namespace story_test {
namespace {

// Only the tag is set, so these tests show what the components decide from the tag alone.
gc::Contact touched_by(const std::string& tag) {
  gc::Contact c;
  c.other_tag = tag;
  return c;
}

// Adds a breakable at a fixed spot and a count of the items it has dropped. Tests deliver hits
// through on_trigger_begin or dest and then compare the count.
class TutDestObjectCase : public TutorialFixture {
 protected:
  Tut_dest_object* make(bool with_anim, bool on_enemy = false) {
    gc::GameObject* o = world.create_object("Breakable");
    // Later tests compare an item's place with this point, so changing it means changing their
    // expected positions too.
    o->transform().set_position({2, 1, 0});
    o->add_component<gc::BoxCollider>()->set_trigger(true);
    auto* d = o->add_component<Tut_dest_object>();
    d->Item = template_ref("tut_item");
    d->withAnim = with_anim;
    d->enemy = on_enemy;
    return d;
  }
  int items() const {
    int n = 0;
    // An item marked for destruction can still be listed among the objects, so it is left out of
    // the count.
    for (gc::GameObject* o : world.objects())
      if (o->name() == "TutItem" && !o->destroy_pending()) ++n;
    return n;
  }
};

TEST_F(TutDestObjectCase, WhatBreaksIt) {
  struct Row {
    const char* tag;
    bool on_enemy;
    bool breaks;
  };
  const Row rows[] = {{"bullet", false, true}, {"tomahawk", false, true}, {"shuriken", false, true},
                      {"flegma", false, true}, {"enemy", false, true},    {"Player", false, false},
                      {"wall", false, false},  {"gun", false, false},     {"bullet", true, false}};
  for (const Row& row : rows) {
    Tut_dest_object* d = make(true, row.on_enemy);
    // Breakables and items from earlier rows stay in the world, so each row checks the difference:
    // 1 for a break, 0 otherwise. The last row repeats the bullet on an enemy, which a hit must
    // not break.
    int before = items();
    d->on_trigger_begin(touched_by(row.tag));
    EXPECT_EQ(d->destroyed, row.breaks) << row.tag << (row.on_enemy ? " on the enemy" : "");
    EXPECT_EQ(items() - before, row.breaks ? 1 : 0) << row.tag;
  }
}

TEST_F(TutDestObjectCase, WithoutAnAnimationEveryHitLeavesANewItem) {
  Tut_dest_object* plain = make(false);
  for (int hit = 1; hit <= 3; ++hit) {
    plain->on_trigger_begin(touched_by("bullet"));
    // Frames pass between hits, so the count of 1, 2, 3 shows that the object goes on dropping and
    // not merely that several hits landed in one step.
    frames();
    EXPECT_EQ(items(), hit);
    EXPECT_TRUE(plain->get_component<gc::Collider>()->enabled()) << "stays whole";
  }
  for (gc::GameObject* o : world.objects())
    if (o->name() == "TutItem") {
      EXPECT_EQ(o->transform().position(), (gc::Vec3{2, 1, 0})) << "where it stands";
    }
}

TEST_F(TutDestObjectCase, WithAnAnimationItBreaksOnceAndStopsTakingHits) {
  Tut_dest_object* d = make(true);
  d->Name_of_destAnim = "Broken";
  d->game_object().add_component<gc::SpriteRenderer>();
  auto* animator = d->game_object().add_component<gc::Animator>();
  animator->set_controller("tutorial_chest");
  frames();
  d->on_trigger_begin(touched_by("bullet"));
  // No frame has run since the first hit and this call does not go through the collider, so dest
  // itself has to refuse the second break.
  d->dest();  // a second shot in the same step
  frames();
  EXPECT_EQ(items(), 1);
  EXPECT_FALSE(d->get_component<gc::Collider>()->enabled());
  EXPECT_EQ(animator->current_state(), "Broken");
}

TEST_F(TutDestObjectCase, TheEnemysItemComesASecondAfterItsDeathEvenWhenItsBodyIsGone) {
  for (bool body_stays : {true, false}) {
    Tut_dest_object* d = make(false, true);
    auto* health = d->game_object().add_component<EnemyHealth>();
    // The health component is switched off, yet killed must still be set once the value reaches 0.
    health->set_enabled(false);
    frames();
    health->health = 0;
    frames();
    EXPECT_TRUE(d->killed);
    // Moving after death tells the two places apart: a body that stays drops the item at (-3, 0),
    // while one that is gone leaves it at (2, 1), where it died, not where it last stood.
    d->game_object().transform().set_position({-3, 0, 0});  // it still walks while dying
    if (!body_stays) world.destroy(&d->game_object());
    // The checks at about 0.9 and 1.1 seconds bracket the one-second delay.
    seconds(0.9f);
    EXPECT_EQ(items(), 0) << (body_stays ? "body stays" : "body gone");
    seconds(0.2f);
    ASSERT_EQ(items(), 1) << (body_stays ? "body stays" : "body gone");
    gc::Vec3 at{};
    for (gc::GameObject* o : world.objects())
      if (o->name() == "TutItem" && !o->destroy_pending()) at = o->transform().position();
    const gc::Vec3 expected = body_stays ? gc::Vec3{-3, 0, 0} : gc::Vec3{2, 1, 0};
    EXPECT_EQ(at, expected) << "from the body, else where it died";
    // Health is still 0 while this time passes, so a death counted twice would show up as a second
    // item.
    seconds(2);
    EXPECT_EQ(items(), 1) << "once";
    // The second pass expects exactly one item in the whole world, so the first pass's item must
    // go.
    for (gc::GameObject* o : world.objects())
      if (o->name() == "TutItem") world.destroy(o);
    if (body_stays) world.destroy(&d->game_object());
    frames();
  }
}

TEST_F(TutDestObjectCase, TheAreaPlaysItsAnimationEachTimeThePlayerWalksIn) {
  gc::GameObject* sign = world.create_object("Sign");
  auto* animator = sign->add_component<gc::Animator>();
  animator->set_controller("tutorial_sign");
  auto* area = sign->add_component<TriggerAnim>();
  area->animator = animator;
  area->animName = "Nod";
  frames();
  area->on_trigger_begin(touched_by("enemy"));
  EXPECT_EQ(animator->current_state(), "Still");
  for (int visit = 0; visit < 2; ++visit) {
    area->on_trigger_begin(touched_by("Player"));
    EXPECT_EQ(animator->current_state(), "Nod") << "visit " << visit;
    // A second is enough for the nod to end and the sign to return to "Still", so the second visit
    // proves a fresh start and not an animation still running.
    seconds(1);
    EXPECT_EQ(animator->current_state(), "Still");
  }
}

}  // namespace
}  // namespace story_test
