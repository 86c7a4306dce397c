#pragma once
// Footprints stamped on the floor as quads of the batch on the same object, one draw for all
// of them; they stay for the rest of the scene (until the batch is full).
#include "platform/core/engine.hpp"
#include "platform/render/quad_batch.hpp"

class FootprintParticleSystemHandler : public gc::Component {
 public:
  static constexpr float kSize = 0.5f;
  static constexpr float kTurn = 45;  // the texture's own lean, added to the direction

  gc::Ref<gc::QuadBatch> batch;  // looked up on creation

  // The handler of this kind created last in `world` (the running world when not given).
  static FootprintParticleSystemHandler* Instance(gc::World& world);
  static FootprintParticleSystemHandler* Instance();

  void on_create() override;
  void on_destroy() override;

  // One footprint at `position`, turned by the direction's angle (a zero direction has
  // angle 0) plus kTurn. Nothing is drawn once the batch is full.
  void SpawnFootprint(gc::Vec3 position, gc::Vec3 direction);
  static float footprint_rotation(gc::Vec3 direction);

  static void reflect(gc::Fields<FootprintParticleSystemHandler>& f);
};
