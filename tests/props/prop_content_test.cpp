// The props the rooms place: every breakable one breaks into its pieces with a sound from the
// registry and drops from the one list the shop unlocks by index (0 a health potion, 1 a
// shield potion, 2 pistol ammunition, 3 shotgun ammunition, "unlock_0".."unlock_3"); the barrel
// blasts over the bands' radius and leaves its explosion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dungeon/Door.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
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

// Distance from p to the nearest point of an axis-aligned box.
float to_box(gc::Vec2 p, gc::Vec2 centre, gc::Vec2 size) {
  float dx = std::max(0.0f, std::abs(p.x - centre.x) - size.x / 2);
  float dy = std::max(0.0f, std::abs(p.y - centre.y) - size.y / 2);
  return std::hypot(dx, dy);
}

TEST(PropContentTest, TheEmptyRoomsPropsKeepClearOfDoorsPatrolsSpawnPointsAndTheHud) {
  gc::World world;
  gc::install_physics(world);
  world.load_scene_now("roomEmpty");
  struct Placed {
    std::string name;
    gc::Vec2 at, box;  // the widest collider, in the room
  };
  std::vector<Placed> props;
  for (gc::GameObject* o : world.objects()) {
    if (!o->get_component<destruction_object>() && !o->get_component<ExplodeObject>()) continue;
    const gc::Vec2 at = o->transform().position().xy();
    gc::Vec2 widest{0, 0}, centre = at;
    for (gc::BoxCollider* b : o->get_components<gc::BoxCollider>())
      if (b->size().x > widest.x) {
        widest = b->size();
        centre = {at.x + b->offset().x, at.y + b->offset().y};
      }
    props.push_back({o->name(), centre, widest});
  }
  ASSERT_GE(props.size(), 5u);
  EXPECT_EQ(std::count_if(props.begin(), props.end(), [](const Placed& p) { return p.name == "Barrel"; }), 1);

  // The patrol routes: an enemy body (radius 0.3, 0.15 below its point) walks each leg and
  // back to the first point.
  std::vector<std::vector<gc::Vec2>> routes;
  for (gc::GameObject* o : world.objects())
    if (o->name() == "Path") {
      std::vector<gc::Vec2> route;
      for (gc::GameObject* point : o->children()) route.push_back(point->transform().position().xy());
      routes.push_back(route);
    }
  ASSERT_EQ(routes.size(), 4u);
  for (const Placed& p : props) {
    SCOPED_TRACE(p.name + " at " + std::to_string(p.at.x) + ", " + std::to_string(p.at.y));
    for (const auto& route : routes)
      for (size_t i = 0; i < route.size(); ++i) {
        gc::Vec2 a = route[i], b = route[(i + 1) % route.size()];
        // The nearest point of the leg to the box, sampled finely.
        float nearest = 1e9f;
        for (int k = 0; k <= 100; ++k) {
          gc::Vec2 q{a.x + (b.x - a.x) * k / 100, a.y + (b.y - a.y) * k / 100 - 0.15f};
          nearest = std::min(nearest, to_box(q, p.at, p.box));
        }
        EXPECT_GT(nearest, 0.3f) << "a patrolling enemy would walk into it";
      }
    for (Door* d : world.find_components<Door>())
      EXPECT_GT(std::hypot(p.at.x - d->transform().position().x, p.at.y - d->transform().position().y), 2.0f)
          << "too near an opening";
    for (gc::GameObject* o : world.objects())
      if (o->parent() && o->parent()->name() == "SpawnPoints") {
        EXPECT_GT(to_box(o->transform().position().xy(), p.at, p.box), 1.0f) << "too near a story spawn point";
      }
    // The HUD covers the top corners of the screen: bars and weapon panel on the left, the
    // minimap on the right.
    const bool under_hud = p.at.y > 1.5f && (p.at.x < -3.6f || p.at.x > 4.0f);
    EXPECT_FALSE(under_hud);
  }
}

}  // namespace
