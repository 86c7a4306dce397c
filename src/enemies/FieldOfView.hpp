#pragma once
// An enemy's vision cone: a fan drawn on the floor in front of its gun, cut short by walls,
// blue while patrolling, orange while searching, red while chasing. Display only: whether the
// enemy sees the player is the brain's own test.
#include <memory>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/physics/physics_queries.hpp"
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
  std::shared_ptr<gc::Mesh> mesh;                   // the cone, in world coordinates; made at start

  // The cone's shape: 50 slices between 51 rays.
  static constexpr int kRays = 51;

  void SetOrigin(gc::Vec3 o) { origin = o; }
  void SetAimDirection(gc::Vec3 aimDirection);
  void SetFoV(float value) { fov = value; }
  void SetViewDistance(float value) { viewDistance = value; }
  void SetToBlue();
  void SetToOrange();
  void SetToRed();

  void on_start() override;
  // After every frame, once the brains have moved and turned: the fan is cast afresh.
  void on_after_frame() override;

  static void reflect(gc::Fields<FieldOfView>& f);

 private:
  void put(size_t index);
  std::vector<gc::Vec2> directions_;  // kept for their storage, like the two below
  std::vector<gc::RaycastHit> hits_;
};
