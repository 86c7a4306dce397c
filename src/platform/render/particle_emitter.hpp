#pragma once
// ParticleEmitter: small sprite particles configured from scene data. play() starts a run of
// `duration` seconds (looping runs restart) emitting `rate` particles per second plus `burst`
// at once; stop() ends emitting and lets live particles fade out; emit(n) adds n now.
// is_stopped() is true once nothing is emitting and no particle is left, which is when an
// effect object may remove itself. Particles move in world space (they stay behind a moving
// emitter) under gravity and drag, and blend from start to end size over their life and to the end colour from
// fade_start on. The simulation uses its own generator, so effects never change the game's random draws.
#include <cstdint>
#include <vector>

#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"

namespace gc {

class ParticleEmitter : public Renderer {
 public:
  SpriteRef sprite;             // none: square dots
  bool animate_frames = false;  // run through the sprite's frames over a particle's life
  Color start_color{1, 1, 1, 1};
  Color end_color{1, 1, 1, 0};
  float fade_start = 0;      // fraction of a particle's life before its colour starts to blend
  float start_size = 0.25f;  // world units
  float end_size = 0.1f;
  Vec2 lifetime{0.4f, 0.8f};  // seconds, min..max
  Vec2 speed{1, 3};           // world units per second, min..max
  float direction = 90;       // degrees, counter-clockwise from +x (in the emitter's frame)
  float spread = 360;         // degrees around direction
  float radius = 0;           // particles start anywhere within this distance of the emitter
  Vec2 gravity{0, 0};         // world units per second squared
  float drag = 0;             // fraction of velocity lost per second
  float rate = 0;             // particles per second while playing
  int burst = 10;             // particles at each play()
  float duration = 0.5f;      // seconds of emitting per run
  bool looping = false;
  bool play_on_start = false;
  int max_particles = 500;
  MaterialRef material;

  static void reflect(Fields<ParticleEmitter>& f);

  void play();
  void stop();
  void emit(int count);
  // count particles at a world point heading along dir (spread around it); used by the kits.
  void emit_at(Vec3 position, Vec2 dir, int count);
  bool is_stopped() const { return !emitting_ && particles_.empty(); }
  bool is_emitting() const { return emitting_; }
  size_t particle_count() const { return particles_.size(); }

  void on_start() override;
  void on_frame() override;
  void draw(RenderContext& ctx) override;
  // Advances the simulation (the frame hook does this with the frame time).
  void simulate(float dt);

 protected:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1;
  };
  void spawn(Vec2 position, float angle_deg);
  float draw_range(Vec2 range);
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float run_time_ = 0;
  float emit_debt_ = 0;
  uint64_t rng_state_ = 0;
};

// The blood kit: spawn(position, toward) throws a burst of dark red drops from position away
// along the direction to `toward`; they slide, stop and stay a few seconds as stains.
class BloodSplash : public ParticleEmitter {
 public:
  int drops = 14;
  BloodSplash();
  static void reflect(Fields<BloodSplash>& f);
  void spawn_blood(Vec3 position, Vec3 toward);
};

// The shell-casing kit: spawn_casing(point, direction) ejects one brass casing at point
// moving along direction; it slides to a stop and lies a while before fading.
class ShellCasings : public ParticleEmitter {
 public:
  ShellCasings();
  static void reflect(Fields<ShellCasings>& f);
  void on_create() override;  // without a sprite of its own it uses "fx/effects/casing"
  void spawn_casing(Vec3 point, Vec3 direction);
};

}  // namespace gc
