/*
 * Simulates short-lived puffs and mirrors each one into a quad of the batch. SpawnDirt appends a
 * puff, whose constructor adds its quad; on_frame then advances the puffs, frees the quads of
 * finished ones and drops their records. The handler publishes itself per world on creation, which
 * is how Instance finds it.
 */
#include "props/DirtParticleSystemHandler.hpp"

#include <algorithm>

#include "common/published_instance.hpp"

GC_REGISTER_COMPONENT(DirtParticleSystemHandler);

namespace {
using Published = PublishedInstance<DirtParticleSystemHandler>;
constexpr float kLeastSpeed = 20;
constexpr float kMostSpeed = 30;
constexpr float kSlowing = 3.5f;  // share of the speed lost per second
}  // namespace

void DirtParticleSystemHandler::reflect(gc::Fields<DirtParticleSystemHandler>& f) {
  f.shown("puffs", [](const DirtParticleSystemHandler& h) { return static_cast<int>(h.singleList.size()); });
}

DirtParticleSystemHandler* DirtParticleSystemHandler::Instance(gc::World& world) { return Published::get(world); }

DirtParticleSystemHandler* DirtParticleSystemHandler::Instance() {
  gc::World* world = gc::World::current();
  return world ? Instance(*world) : nullptr;
}

DirtParticleSystemHandler::Single::Single(gc::QuadBatch* batch_, gc::Vec3 position_, gc::Vec3 direction_)
    : position(position_), direction(direction_), moveSpeed(gc::random::range(kLeastSpeed, kMostSpeed)), batch(batch_) {
  // Without a batch the puff is still simulated and expires, only undrawn.
  if (batch_) quadIndex = batch_->add_quad(position, 0, quadSize, false, uvIndex);
}

void DirtParticleSystemHandler::Single::Update(float dt) {
  uvIndexTimer += dt;
  if (uvIndexTimer >= uvIndexTimerMax) {
    // Subtracting keeps the overshoot: a timer at 0.12 carries 0.02 into the next frame.
    uvIndexTimer -= uvIndexTimerMax;
    uvIndex += 1;
  }
  position += direction * (moveSpeed * dt);
  if (batch) batch->update_quad(quadIndex, position, 0, quadSize, false, uvIndex);
  // Proportional loss: at dt 0.02 a speed of 20 drops by 1.4 to 18.6.
  moveSpeed -= moveSpeed * kSlowing * dt;
}

void DirtParticleSystemHandler::Single::DestroySelf() {
  if (batch) batch->destroy_quad(quadIndex);
}

void DirtParticleSystemHandler::on_create() {
  batch = get_component<gc::QuadBatch>();
  Published::publish(world(), this);
}

void DirtParticleSystemHandler::on_destroy() { Published::withdraw(world(), this); }

void DirtParticleSystemHandler::SpawnDirt(gc::Vec3 position, gc::Vec3 direction) {
  gc::QuadBatch* b = batch.get();
  singleList.emplace_back(b, b ? b->transform().inverse_transform_point(position) : position, direction);
}

void DirtParticleSystemHandler::on_frame() {
  const float dt = gc::time().delta_time;
  for (Single& s : singleList) {
    s.Update(dt);
    // Must precede the erase below, because the record holds the index needed to free its quad.
    if (s.IsParticleComplete()) s.DestroySelf();
  }
  std::erase_if(singleList, [](const Single& s) { return s.IsParticleComplete(); });
}
