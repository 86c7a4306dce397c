// Props that characters walk behind: behind them (order 3) until a character stands in the
// prop's trigger area, in front (6) while any character is still inside.
#include "player/objectsLayering.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace {

// The trigger box is 2 by 1.5, so its half-height is 0.75 and a centre at y = 0.5 lies within it.
// At x = 10 a circle of radius 0.3 is far clear of it.
constexpr gc::Vec3 kOutside{10, 0, 0};
constexpr gc::Vec3 kInside{0, 0.5f, 0};

// Builds one trigger prop with two child sprites, then lets tests teleport characters in and out
// and read the resulting sorting order. The sprite and layering pointers are borrowed from objects
// created in world.
class ObjectsLayering : public ::testing::Test {
 protected:
  ObjectsLayering() {
    gc::install_physics(world);
    gc::GameObject* prop = world.create_object("Stand");
    prop->add_component<gc::BoxCollider>()->set_size({2, 1.5f});
    prop->get_component<gc::BoxCollider>()->set_trigger(true);
    for (const char* part : {"Top", "Base"}) {
      gc::GameObject* o = world.create_object(part, prop);
      auto* r = o->add_component<gc::SpriteRenderer>();
      r->sorting_layer = "Characters";
      sprites.push_back(r);
    }
    layering = prop->add_component<objectsLayering>();
    for (auto* r : sprites) layering->s.push_back(r);
    layering->on_create();  // the sprites were given after creation, as a scene file would before it
  }
  // The tag decides whether the prop counts the object. It starts outside, so a test begins with
  // an empty trigger area.
  gc::GameObject* character(const std::string& name, const std::string& tag) {
    gc::GameObject* o = world.create_object(name);
    o->set_tag(tag);
    o->transform().set_position(kOutside);
    o->add_component<gc::Rigidbody>()->set_kinematic(true);
    o->add_component<gc::CircleCollider>()->set_radius(0.3f);
    return o;
  }
  // EXPECT_EQ is needed here because gtest's ASSERT macros do not compile in a function that
  // returns a value.
  int order() const {
    EXPECT_EQ(sprites[0]->sorting_order, sprites[1]->sorting_order) << "the prop's sprites move together";
    return sprites[0]->sorting_order;
  }
  // With 1/60 s frames and 0.02 s physics steps, a single frame can pass without a step and miss a
  // contact change. Three frames span 0.05 s, enough for two steps.
  void step() { world.run_frames(3); }

  gc::World world;
  std::vector<gc::SpriteRenderer*> sprites;
  objectsLayering* layering = nullptr;
};

TEST_F(ObjectsLayering, ThePropStaysInFrontWhileAnyCharacterIsInside) {
  std::map<std::string, gc::GameObject*> who{{"player", character("Avatar", "Player")},
                                             {"enemy", character("Guard", "enemy")},
                                             {"crate", character("Crate", "dest_object")}};
  struct Move {
    const char* who;
    bool enters;
    int order;  // afterwards
  };
  // The rows are cumulative: each starts from the occupancy the previous one left. The player
  // leaves first in one round and the enemy in the other, so neither exit order may drop the prop
  // back early.
  const Move moves[] = {
      {"crate", true, 3},    // not a character
      {"player", true, 6},   //
      {"enemy", true, 6},    //
      {"player", false, 6},  // the enemy is still inside
      {"crate", false, 6},   //
      {"enemy", false, 3},   // the last one out
      {"enemy", true, 6},    //
      {"player", true, 6},   //
      {"enemy", false, 6},   //
      {"player", false, 3},
  };
  step();
  EXPECT_EQ(order(), objectsLayering::kBehind);
  int i = 0;
  for (const Move& m : moves) {
    // The names in moves must match the map's keys, as operator[] would insert a null pointer for
    // an unknown one.
    who[m.who]->transform().set_position(m.enters ? kInside : kOutside);
    step();
    EXPECT_EQ(order(), m.order) << "move " << i << ": " << m.who << (m.enters ? " enters" : " leaves");
    ++i;
  }
}

TEST_F(ObjectsLayering, ACharacterGoneWhileInsideNoLongerHoldsThePropInFront) {
  gc::GameObject* guard = character("Guard", "enemy");
  gc::GameObject* avatar = character("Avatar", "Player");
  guard->transform().set_position(kInside);
  avatar->transform().set_position(kInside);
  step();
  // Both must be counted first, or the later drops to 1 and 0 would prove nothing.
  ASSERT_EQ(layering->inside(), 2);
  world.destroy(guard);  // killed where it stood
  step();
  EXPECT_EQ(layering->inside(), 1);
  EXPECT_EQ(order(), objectsLayering::kInFront);
  // The second way to vanish without walking out: the object still exists but is inactive.
  avatar->set_active(false);
  step();
  EXPECT_EQ(layering->inside(), 0);
  EXPECT_EQ(order(), objectsLayering::kBehind);
}

}  // namespace
