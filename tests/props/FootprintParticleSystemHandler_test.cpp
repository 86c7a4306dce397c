// Footprints as quads of one batch: turned by their direction plus 45 degrees, kept for the
// rest of the scene until the batch is full, and reached through the handler its world
// published last.
#include "props/FootprintParticleSystemHandler.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/quad_batch.hpp"

namespace {

// Spawns footprints in a bare world and reads them back from the handler's own batch, or asks
// Instance which handler a world currently has. The fixture owns the world, so each test starts
// with no handler published, and a raw handler pointer from make_handler is good only until its
// object is destroyed.
class FootprintHandler : public ::testing::Test {
 protected:
  // The batch goes on before the handler, so it is already there when the handler is added; tests
  // use h->batch without running a frame first.
  FootprintParticleSystemHandler* make_handler(const std::string& name = "Footprints") {
    gc::GameObject* o = world.create_object(name);
    o->add_component<gc::QuadBatch>();
    return o->add_component<FootprintParticleSystemHandler>();
  }
  gc::World world;
};

TEST_F(FootprintHandler, AFootprintIsAHalfUnitQuadTurnedByItsDirectionPlus45) {
  struct Case {
    gc::Vec3 direction;
    float rotation;
  };
  // For {0, -2, 0} the angle is -90, counted as 270, and 45 more gives 315; the length 2 plays no
  // part. {1, -1, 0} gives 315 + 45 = 360, which is not wrapped back to 0.
  const Case cases[] = {
      {{0, 0, 0}, 45},                       // no direction: angle 0
      {{1, 0, 0}, 45},                       //
      {{0, 1, 0}, 135},                      //
      {{-1, 0, 0}, 225}, {{0, -2, 0}, 315},  // angles below zero count from 360
      {{1, -1, 0}, 360},
  };
  FootprintParticleSystemHandler* h = make_handler();
  ASSERT_EQ(FootprintParticleSystemHandler::Instance(world), h);
  for (const Case& c : cases) {
    // The count before the spawn is the index the new quad will get.
    const int index = h->batch->quads_added();
    h->SpawnFootprint({2, -3, 0}, c.direction);
    const gc::QuadSpec* q = h->batch->quad(index);
    ASSERT_NE(q, nullptr);
    EXPECT_NEAR(q->rotation, c.rotation, 1e-3f) << c.direction.x << " " << c.direction.y;
    EXPECT_EQ(q->position, (gc::Vec3{2, -3, 0}));
    EXPECT_EQ(q->size, (gc::Vec3{0.5f, 0.5f, 0}));
    EXPECT_FALSE(q->skewed);
    EXPECT_EQ(q->frame, 0);
  }
}

TEST_F(FootprintHandler, FootprintsStayUntilTheBatchIsFullAndThenNoneIsAdded) {
  FootprintParticleSystemHandler* h = make_handler();
  // Each footprint gets its own x, so an overwritten quad can be told by its position.
  for (int i = 0; i < gc::QuadBatch::kMaxQuads; ++i) h->SpawnFootprint({i * 0.01f, 0, 0}, {});
  world.run_frames(3);
  EXPECT_EQ(h->batch->live_quads(), gc::QuadBatch::kMaxQuads) << "footprints are never removed";
  const gc::QuadSpec* last = h->batch->quad(gc::QuadBatch::kMaxQuads - 1);
  ASSERT_NE(last, nullptr);
  // A copy, since comparing through the pointer later would compare the quad with itself.
  const gc::Vec3 last_position = last->position;
  // No earlier footprint has a negative coordinate, so this one would show wherever it landed.
  h->SpawnFootprint({-5, -5, 0}, {});
  EXPECT_EQ(h->batch->quads_added(), gc::QuadBatch::kMaxQuads);
  EXPECT_EQ(h->batch->quad(gc::QuadBatch::kMaxQuads - 1)->position, last_position);
  EXPECT_EQ(h->batch->quad(0)->position, (gc::Vec3{0, 0, 0})) << "a refused add touches no quad";
}

TEST_F(FootprintHandler, InstanceIsTheLastCreatedHandlerOfItsOwnWorld) {
  EXPECT_EQ(FootprintParticleSystemHandler::Instance(world), nullptr);
  FootprintParticleSystemHandler* first = make_handler("First");
  FootprintParticleSystemHandler* second = make_handler("Second");
  EXPECT_EQ(FootprintParticleSystemHandler::Instance(world), second);
  {
    gc::World other;
    EXPECT_EQ(FootprintParticleSystemHandler::Instance(other), nullptr) << "another world has none";
    gc::GameObject* o = other.create_object("Footprints");
    o->add_component<gc::QuadBatch>();
    auto* theirs = o->add_component<FootprintParticleSystemHandler>();
    EXPECT_EQ(FootprintParticleSystemHandler::Instance(other), theirs);
  }
  // The other world has been destroyed with its handler by here, and neither its publishing nor
  // its teardown may reach this world.
  EXPECT_EQ(FootprintParticleSystemHandler::Instance(world), second);
  world.destroy(&first->game_object());
  world.run_frames(1);
  EXPECT_EQ(FootprintParticleSystemHandler::Instance(world), second) << "an older one leaving changes nothing";
  // The first handler has already gone, so this leaves the world with none.
  world.destroy(&second->game_object());
  world.run_frames(1);
  EXPECT_EQ(FootprintParticleSystemHandler::Instance(world), nullptr) << "a gone handler is not reached";
}

}  // namespace
