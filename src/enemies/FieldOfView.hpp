#pragma once
// An enemy's vision cone: a fan drawn on the floor in front of its gun, cut short by walls,
// blue while patrolling, orange while searching, red while chasing. Display only: whether the
// enemy sees the player is the brain's own test.
#include <memory>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

class FieldOfView : public gc::Component {
 public:
  gc::LayerMask layerMask = gc::LayerMask::none();  // what the cone's rays stop at
  std::vector<gc::MaterialRef> mats;                // 0 blue, 1 orange, 2 red
  float fov = 30;                                   // degrees
  float viewDistance = 4.5f;                        // world units
  gc::Vec3 origin;                                  // world position of the fan's apex
  float startingAngle = 0;                          // degrees, direction of the first ray

  void SetOrigin(gc::Vec3 o) { origin = o; }
  void SetAimDirection(gc::Vec3 aimDirection);
  void SetFoV(float value) { fov = value; }
  void SetViewDistance(float value) { viewDistance = value; }
  void SetToBlue();
  void SetToOrange();
  void SetToRed();

  static void reflect(gc::Fields<FieldOfView>& f);
};
