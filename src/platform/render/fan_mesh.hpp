#pragma once
// Fan meshes: the shape of a vision cone, an apex and an arc of `rays` + 1 points. build_fan
// fills a mesh; FanMesh is a component that builds one on its object's MeshRenderer at start
// from scene values (used by the gallery and the benchmark; the enemy's cone builds its own).
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/mesh.hpp"

namespace gc {

// Vertices: 0 the apex, then the arc from start_angle clockwise over fov degrees.
void build_fan(Mesh& mesh, Vec2 apex, float start_angle, float fov, float distance, int rays);

class FanMesh : public Component {
 public:
  float direction = 0;  // degrees, middle of the fan
  float fov = 90;
  float distance = 3;
  int rays = 50;
  static void reflect(Fields<FanMesh>& f);
  void on_start() override;
};

}  // namespace gc
