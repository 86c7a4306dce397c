#pragma once
// Dirt puffs thrown along the floor as quads of the batch on the same object: each slides,
// slows down, plays the eight frames of its texture and vanishes.
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/quad_batch.hpp"

// Four texture coordinates of a quad, made from eight numbers in order (x1, y1, ... x4, y4).
// The batch maps frames itself; this record is kept for scenes that spell corners out.
struct UVVectors {
  gc::Vec2 Vector_1, Vector_2, Vector_3, Vector_4;
  UVVectors() = default;
  UVVectors(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
      : Vector_1{x1, y1}, Vector_2{x2, y2}, Vector_3{x3, y3}, Vector_4{x4, y4} {}
};

class DirtParticleSystemHandler : public gc::Component {
 public:
  static constexpr int kLastFrame = 7;
  static constexpr float kSlowestSpeed = 0.1f;

  // One puff. Its quad is added on construction; the handler destroys it when the puff ends.
  struct Single {
    gc::Vec3 position;
    gc::Vec3 direction;  // not normalised: its length scales the speed
    int quadIndex = 0;
    gc::Vec3 quadSize{2.5f, 2.5f, 0};
    float moveSpeed = 0;  // drawn from 20 to 30
    int uvIndex = 0;
    float uvIndexTimer = 0;
    float uvIndexTimerMax = 0.1f;  // seconds per texture frame
    gc::Ref<gc::QuadBatch> batch;

    Single(gc::QuadBatch* batch, gc::Vec3 position, gc::Vec3 direction);
    void Update(float dt);
    bool IsParticleComplete() const { return uvIndex > kLastFrame || moveSpeed < kSlowestSpeed; }
    void DestroySelf();
  };

  gc::Ref<gc::QuadBatch> batch;    // looked up on creation
  std::vector<Single> singleList;  // the live puffs, oldest first

  // The handler of this kind created last in `world` (the running world when not given).
  static DirtParticleSystemHandler* Instance(gc::World& world);
  static DirtParticleSystemHandler* Instance();

  void on_create() override;
  void on_destroy() override;
  void on_frame() override;

  void SpawnDirt(gc::Vec3 position, gc::Vec3 direction);

  static void reflect(gc::Fields<DirtParticleSystemHandler>& f);
};
