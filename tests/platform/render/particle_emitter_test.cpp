// What the state dump tells about an effect: how many of its particles are alive, a number
// that files cannot set.
#include "platform/render/particle_emitter.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace {

TEST(ParticleEmitterTest, TheDumpCountsLiveParticlesAndFilesCannotSetThem) {
  gc::World world;
  gc::GameObject* o = world.create_object("Casings");
  auto* casings = o->add_component<gc::ShellCasings>();
  auto live_in_dump = [&] {
    const gc::json dump = world.dump();
    for (const auto& object : dump["objects"])
      for (const auto& component : object["components"])
        if (component["type"] == "ShellCasings") return component["shown"]["live_particles"];
    return gc::json();
  };
  EXPECT_EQ(live_in_dump(), 0);
  casings->spawn_casing({1, 0, 0}, {0, 1, 0});
  casings->spawn_casing({1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(live_in_dump(), 2);

  gc::FieldContext ctx;
  EXPECT_THROW(gc::read_fields(casings, casings->type().fields, gc::json{{"live_particles", 5}}, ctx), gc::LoadError);
  EXPECT_EQ(casings->particle_count(), 2u);
}

}  // namespace
