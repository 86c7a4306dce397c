#pragma once
// QuadBatch: many small textured quads (footprints, dirt puffs) drawn as one mesh in one
// call. A quad has a position (in the object's local space), a rotation in degrees about z,
// a size, a skewed flag (the top edge leans right by half the width) and a texture frame:
// frame i of the batch's sprite. The batch holds at most kMaxQuads quads over its lifetime;
// an add beyond that adds nothing and returns 0. Destroyed quads vanish and their index is
// never reused.
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"

struct SDL_Vertex;
struct SDL_Color;

namespace gc {

// A quad given in a scene (placed when the batch is created).
struct QuadSpec {
  Vec3 position;
  float rotation = 0;
  Vec3 size{1, 1, 0};
  bool skewed = false;
  int frame = 0;
  static void reflect(Fields<QuadSpec>& f);
};

class QuadBatch : public Renderer {
 public:
  static constexpr int kMaxQuads = 15000;

  SpriteRef sprite;  // its frames are the quads' texture frames
  Color color{1, 1, 1, 1};
  MaterialRef material;
  std::vector<QuadSpec> quads;  // placed on creation

  QuadBatch();
  void on_create() override;
  ~QuadBatch() override;
  static void reflect(Fields<QuadBatch>& f);

  int add_quad(Vec3 position, float rotation, Vec3 size, bool skewed, int frame);
  void update_quad(int index, Vec3 position, float rotation, Vec3 size, bool skewed, int frame);
  void destroy_quad(int index);
  int quads_added() const { return static_cast<int>(quads_.size()); }
  int live_quads() const { return live_; }
  // What a live quad was last given; nullptr for a destroyed or never added index.
  const QuadSpec* quad(int index) const;

  void draw(RenderContext& ctx) override;

 private:
  struct Quad {
    Vec2 corners[4];  // local, counter-clockwise from the bottom-left
    int frame = 0;
    bool alive = false;
    QuadSpec placed;  // what the quad was last given
  };
  void place(Quad& q, Vec3 position, float rotation, Vec3 size, bool skewed, int frame);
  void draw_rasterized(RenderContext& ctx, SDL_Color vc, float m00, float m01, float m10, float m11, Vec2 o);
  std::vector<Quad> quads_;
  int live_ = 0;
  std::vector<SDL_Vertex>* vertices_;  // reused between frames
  std::vector<int> indices_;
};

}  // namespace gc
