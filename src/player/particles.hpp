#pragma once
// The avatar's effects on the object tagged "mesh_particle". For now only the shell casing of
// a cartridge shot: the footprints (and the fields they need) come with the ground trails.
#include "platform/core/engine.hpp"

class particles : public gc::Component {
 public:
  // Ejects one casing at particlePos, moving about a right angle off the direction from the
  // world origin to that point, through the ShellCasings effect on this object.
  void CharacterAimHandler_OnShoot(gc::Vec3 particlePos);

  // The direction a casing ejected at `point` moves along, for a turn of `degrees` (85 to
  // 95); the turn is mirrored for points left of the origin.
  static gc::Vec2 casing_direction(gc::Vec3 point, float degrees);
};
