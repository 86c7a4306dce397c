// Dirt puffs: each slides along its direction, slows down, steps through eight texture frames
// a tenth of a second each and is removed with its quad after the last one, or earlier once
// it has all but stopped.
#include "props/DirtParticleSystemHandler.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/quad_batch.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DirtHandler : public ::testing::Test {
 protected:
  DirtHandler() {
    gc::GameObject* o = world.create_object("Dirt");
    batch = o->add_component<gc::QuadBatch>();
    dirt = o->add_component<DirtParticleSystemHandler>();
  }
  void frames(int n) { world.run_frames(n, kFrame); }
  gc::World world;
  gc::QuadBatch* batch = nullptr;
  DirtParticleSystemHandler* dirt = nullptr;
};

TEST_F(DirtHandler, APuffWithNoDirectionStaysPutAndEndsAfterItsEighthFrame) {
  ASSERT_EQ(DirtParticleSystemHandler::Instance(world), dirt);
  dirt->SpawnDirt({1, 2, 0}, {0, 0, 0});
  ASSERT_EQ(dirt->singleList.size(), 1u);
  const DirtParticleSystemHandler::Single& puff = dirt->singleList.front();
  EXPECT_EQ(puff.quadSize, (gc::Vec3{2.5f, 2.5f, 0}));
  EXPECT_GE(puff.moveSpeed, 20);
  EXPECT_LE(puff.moveSpeed, 30);
  const int index = puff.quadIndex;
  int last_frame_seen = -1;
  int frames_alive = 0;
  while (batch->quad(index) && frames_alive < 200) {
    const gc::QuadSpec& q = *batch->quad(index);
    EXPECT_EQ(q.position, (gc::Vec3{1, 2, 0})) << "after " << frames_alive << " frames";
    EXPECT_GE(q.frame, last_frame_seen) << "frames only go forward";
    last_frame_seen = q.frame;
    frames(1);
    ++frames_alive;
  }
  EXPECT_EQ(last_frame_seen, 7);
  // Eight frames of a tenth of a second: gone in the frame its timer passes 0.8 s, and its
  // speed (down to about 20 x e^-2.8) never fell below 0.1 first.
  EXPECT_NEAR(frames_alive * kFrame, 0.8f, 2.5f * kFrame);
  EXPECT_TRUE(dirt->singleList.empty());
  EXPECT_EQ(batch->live_quads(), 0);
}

TEST_F(DirtHandler, APuffSlidesAlongItsDirectionSlowingDown) {
  dirt->SpawnDirt({0, 0, 0}, {0.1f, 0, 0});
  const int index = dirt->singleList.front().quadIndex;
  std::vector<float> xs{0};
  for (int i = 0; i < 30; ++i) {
    frames(1);
    ASSERT_NE(batch->quad(index), nullptr);
    xs.push_back(batch->quad(index)->position.x);
  }
  for (size_t i = 2; i < xs.size(); ++i) {
    EXPECT_GT(xs[i], xs[i - 1]) << "it goes on along +x";
    EXPECT_LT(xs[i] - xs[i - 1], xs[i - 1] - xs[i - 2]) << "each step is shorter";
    EXPECT_NEAR(batch->quad(index)->position.y, 0, 1e-6f);
  }
}

TEST_F(DirtHandler, PuffsEndInSpawnOrderAndTheRestGoOn) {
  dirt->SpawnDirt({0, 0, 0}, {});
  frames(24);  // 0.4 s in: four frames to go for the first
  dirt->SpawnDirt({5, 0, 0}, {});
  ASSERT_EQ(dirt->singleList.size(), 2u);
  frames(27);
  ASSERT_EQ(dirt->singleList.size(), 1u) << "the older one has ended";
  EXPECT_EQ(dirt->singleList.front().position, (gc::Vec3{5, 0, 0}));
  EXPECT_EQ(batch->live_quads(), 1);
  frames(24);
  EXPECT_TRUE(dirt->singleList.empty());
  EXPECT_EQ(batch->quads_added(), 2) << "indices are not reused";
}

TEST(DirtHandlerInstance, IsTheLastCreatedOfItsWorld) {
  gc::World world;
  EXPECT_EQ(DirtParticleSystemHandler::Instance(world), nullptr);
  DirtParticleSystemHandler* last = nullptr;
  for (const char* name : {"First", "Second"}) {
    gc::GameObject* o = world.create_object(name);
    o->add_component<gc::QuadBatch>();
    last = o->add_component<DirtParticleSystemHandler>();
  }
  EXPECT_EQ(DirtParticleSystemHandler::Instance(world), last);
}

}  // namespace
