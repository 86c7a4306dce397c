// Spawn markers: one overlapping a wall removes itself; one clear of walls, or overlapping
// something that is not a wall, stays.
#include "enemies/EnemySpawnPoint.hpp"

#include <gtest/gtest.h>

#include "common/tags.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"

namespace {

TEST(EnemySpawnPointTest, AMarkerOverlappingAWallRemovesItselfAndOthersStay) {
  struct Case {
    const char* what;
    const char* other_tag;  // the solid box at the origin
    gc::Vec2 marker_at;
    bool stays;
  };
  const Case cases[] = {
      {"overlapping a wall", tags::wall, {0.8f, 0}, false},
      {"clear of the wall", tags::wall, {3, 0}, true},
      {"overlapping a door", tags::door, {0.8f, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gc::World world;
    gc::install_physics(world);
    // A static solid box at the origin, and the marker as a static trigger beside it.
    gc::GameObject* other = world.create_object(c.other_tag);
    other->set_tag(c.other_tag);
    other->add_component<gc::BoxCollider>()->set_size({1, 4});
    gc::GameObject* marker = world.create_object("spawn");
    marker->transform().set_position({c.marker_at.x, c.marker_at.y, 0});
    auto* area = marker->add_component<gc::BoxCollider>();
    area->set_size({0.6f, 0.6f});
    area->set_trigger(true);
    marker->add_component<EnemySpawnPoint>();
    gc::Ref<gc::GameObject> kept = marker;
    world.run_frames(10);
    EXPECT_EQ(static_cast<bool>(kept), c.stays);
  }
}

}  // namespace
