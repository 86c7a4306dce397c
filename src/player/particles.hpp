#pragma once
// The avatar's effects on the object tagged "mesh_particle": a footprint stamped under the
// avatar once a second while it walks, and a shell casing thrown out on every cartridge shot.
#include "platform/core/engine.hpp"

class particles : public gc::Component {
 public:
  static constexpr float kFootprintInterval = 1;  // seconds of game time between footprints
  static constexpr float kFootprintDrop = 1;      // a footprint sits this far below the origin

  gc::Ref<gc::GameObject> player;    // the avatar, found by tag on start
  float nextSpawnFootprintTime = 0;  // game time at which the next footprint may be stamped

  void on_start() override;
  void on_frame() override { TrySpawnFootprintParticlesDelay(); }

  // Stamps a footprint through the scene's footprint handler if one is due and the avatar
  // is walking. Game time stands still in a pause, so a pause stamps nothing.
  void TrySpawnFootprintParticlesDelay();

  // Ejects one casing at particlePos, moving about a right angle off the direction from the
  // world origin to that point, through the ShellCasings effect on this object.
  void CharacterAimHandler_OnShoot(gc::Vec3 particlePos);

  // The direction a casing ejected at `point` moves along, for a turn of `degrees` (85 to
  // 95); the turn is mirrored for points left of the origin. A muzzle at the origin itself
  // has no such line and throws the casing straight up, turned.
  static gc::Vec2 casing_direction(gc::Vec3 point, float degrees);

  static void reflect(gc::Fields<particles>& f) {
    GC_FIELD(f, player);
    GC_FIELD(f, nextSpawnFootprintTime);
  }
};
