#pragma once
// MeshRenderer: draws the object's run-time mesh with a material (texture + colour, or plain
// colour), projected onto the screen like sprites. The material can be swapped at any time
// (a vision cone turns blue, orange, red).
#include <memory>

#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/renderer.hpp"

namespace gc {

class MeshRenderer : public Renderer {
 public:
  MaterialRef material;  // empty: plain white
  Color color{1, 1, 1, 1};

  static void reflect(Fields<MeshRenderer>& f);
  void draw(RenderContext& ctx) override;

  // The mesh drawn; one is made on first use. Meshes may be shared between renderers.
  Mesh& mesh();
  void set_mesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::shared_ptr<Mesh>& shared_mesh() const { return mesh_; }
  void set_material(const Material* m) { material = m; }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace gc
