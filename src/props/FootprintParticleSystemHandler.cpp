#include "props/FootprintParticleSystemHandler.hpp"

#include "common/published_instance.hpp"

GC_REGISTER_COMPONENT(FootprintParticleSystemHandler);

namespace {
using Published = PublishedInstance<FootprintParticleSystemHandler>;
}  // namespace

void FootprintParticleSystemHandler::reflect(gc::Fields<FootprintParticleSystemHandler>& f) {
  f.shown("footprints", [](const FootprintParticleSystemHandler& h) { return h.batch ? h.batch->live_quads() : 0; });
}

FootprintParticleSystemHandler* FootprintParticleSystemHandler::Instance(gc::World& world) {
  return Published::get(world);
}

FootprintParticleSystemHandler* FootprintParticleSystemHandler::Instance() {
  gc::World* world = gc::World::current();
  return world ? Instance(*world) : nullptr;
}

void FootprintParticleSystemHandler::on_create() {
  batch = get_component<gc::QuadBatch>();
  Published::publish(world(), this);
}

void FootprintParticleSystemHandler::on_destroy() { Published::withdraw(world(), this); }

float FootprintParticleSystemHandler::footprint_rotation(gc::Vec3 direction) {
  return gc::angle_of(direction.xy()) + kTurn;
}

void FootprintParticleSystemHandler::SpawnFootprint(gc::Vec3 position, gc::Vec3 direction) {
  // A full batch refuses the quad itself; a footprint more or less is nothing to report.
  // Quads live in the batch object's space, which scenes leave at the origin unturned.
  if (batch)
    batch->add_quad(batch->transform().inverse_transform_point(position), footprint_rotation(direction),
                    {kSize, kSize, 0}, false, 0);
}
