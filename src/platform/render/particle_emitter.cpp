/*
 * Simulates and draws simple particles kept by value in each emitter. play, emit and emit_at all
 * create them through spawn, which enforces the limit; on_frame then adds the steady emission,
 * moves and ages the particles and erases the expired, and draw derives colour and size from age
 * alone. The two kits at the end are emitters with preset values, triggered by calls from outside.
 * Random numbers come from a state private to each emitter, seeded from a counter on the world.
 */
#include "platform/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite_library.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(ParticleEmitter, "ParticleEmitter");
GC_REGISTER_COMPONENT_AS(BloodSplash, "BloodSplash");
GC_REGISTER_COMPONENT_AS(ShellCasings, "ShellCasings");

namespace {
// Hands each emitter of a world its own starting state, in the order they first draw; kept on
// the world so that a world's effects never depend on what ran before it in the process.
struct EmitterSeeds {
  uint64_t last = 0x9E3779B97F4A7C15ull;
};
// Far past any effect of the game; particles are stored and drawn one by one.
constexpr double kMaxParticles = 10000;
constexpr double kMaxRate = 10000;  // per second
}  // namespace

// A template, so that each kit can register the shared fields under its own type and then add
// more.
template <class T>
void reflect_emitter(Fields<T>& f) {
  GC_FIELD(f, sprite);
  GC_FIELD(f, animate_frames);
  GC_FIELD(f, start_color);
  GC_FIELD(f, end_color);
  GC_FIELD(f, fade_start);
  GC_FIELD(f, start_size);
  GC_FIELD(f, end_size);
  GC_FIELD(f, lifetime);
  GC_FIELD(f, speed);
  GC_FIELD(f, direction);
  GC_FIELD(f, spread);
  GC_FIELD(f, radius);
  GC_FIELD(f, gravity);
  GC_FIELD(f, drag);
  GC_FIELD(f, rate, {0, kMaxRate});
  GC_FIELD(f, burst, {0, kMaxParticles});
  GC_FIELD(f, duration);
  GC_FIELD(f, looping);
  GC_FIELD(f, play_on_start);
  GC_FIELD(f, max_particles, {0, kMaxParticles});
  GC_FIELD(f, material);
  // The particles alive now, so that a dump shows an effect at work (casings on the floor).
  f.shown("live_particles", [](const T& e) { return e.particle_count(); });
  Renderer::reflect_renderer(f);
}

void ParticleEmitter::reflect(Fields<ParticleEmitter>& f) { reflect_emitter(f); }

float ParticleEmitter::draw_range(Vec2 range) {
  // xorshift64*: cheap, and private to the effect.
  if (rng_state_ == 0) rng_state_ = (world().service<EmitterSeeds>().last += 0x9E3779B97F4A7C15ull) | 1;
  rng_state_ ^= rng_state_ >> 12;
  rng_state_ ^= rng_state_ << 25;
  rng_state_ ^= rng_state_ >> 27;
  uint64_t r = rng_state_ * 0x2545F4914F6CDD1Dull;
  // The top 24 bits fit a float exactly, so t runs from 0 up to but not including 1.
  float t = static_cast<float>(r >> 40) / static_cast<float>(1 << 24);
  return range.x + (range.y - range.x) * t;
}

// Restarts the clock and the burst; particles still alive are kept.
void ParticleEmitter::play() {
  emitting_ = true;
  run_time_ = 0;
  emit_debt_ = 0;
  emit(burst);
}

void ParticleEmitter::stop() { emitting_ = false; }

void ParticleEmitter::emit(int count) {
  // The direction turns with the object: a base of 90 with spread 30 gives angles from 75 to 105.
  float base = angle_of(transform().right().xy()) + direction;
  Vec2 at = transform().position().xy();
  for (int i = 0; i < count; ++i) spawn(at, base + draw_range({-spread * 0.5f, spread * 0.5f}));
}

// Here the object's rotation plays no part; a zero dir falls back to the plain direction field.
void ParticleEmitter::emit_at(Vec3 position, Vec2 dir, int count) {
  float base = dir.length_squared() > 0 ? angle_of(dir) : direction;
  for (int i = 0; i < count; ++i) spawn(position.xy(), base + draw_range({-spread * 0.5f, spread * 0.5f}));
}

void ParticleEmitter::spawn(Vec2 position, float angle_deg) {
  // When full, the new particle is dropped and the old ones live on.
  if (static_cast<int>(particles_.size()) >= max_particles) return;
  Particle p;
  p.position = position;
  if (radius > 0) {
    // Uniform over the disc: the square root keeps the middle from crowding.
    float r = radius * std::sqrt(draw_range({0, 1}));
    p.position += direction_of(draw_range({0, 360})) * r;
  }
  p.velocity = direction_of(angle_deg) * draw_range(speed);
  // The floor keeps draw from dividing age by a zero life.
  p.life = std::max(0.01f, draw_range(lifetime));
  particles_.push_back(p);
}

void ParticleEmitter::on_start() {
  if (play_on_start) play();
}

void ParticleEmitter::on_frame() { simulate(world().time().delta_time); }

void ParticleEmitter::simulate(float dt) {
  if (emitting_) {
    run_time_ += dt;
    // The fraction is carried over: at rate 10 and 0.16 s a frame, 1.6 emits 1 and leaves 0.6, and
    // the next frame's 2.2 emits 2.
    emit_debt_ += rate * dt;
    int due = static_cast<int>(emit_debt_);
    emit_debt_ -= due;
    if (due > 0) emit(due);
    // Tested after emitting, so even a duration of 0 gets one frame of steady emission.
    if (run_time_ >= duration) {
      if (looping) {
        run_time_ = 0;
        emit(burst);
      } else {
        emitting_ = false;
      }
    }
  }
  // Drag 6 over 0.016 s keeps about 0.904 of the speed. The floor stops a long frame from
  // reversing the motion.
  float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEmitter::draw(RenderContext& ctx) {
  const Material* mat = material.material;
  for (const Particle& p : particles_) {
    float t = clamp01(p.age / p.life);
    // With fade_start 0.7, t = 0.85 is halfway through the fade. From 1 upward there is no fade,
    // which also avoids dividing by zero.
    float fade = fade_start < 1 ? clamp01((t - fade_start) / (1 - fade_start)) : 0;
    Color c = lerp(start_color, end_color, fade);
    float size = lerp(start_size, end_size, t);
    if (!sprite) {
      Vec2 s = ctx.view.to_screen(p.position);
      // At least one pixel, so that a tiny particle does not vanish.
      float px = std::max(1.0f, size * ctx.view.pixels_per_unit);
      fill_rect(ctx, s.x - px * 0.5f, s.y - px * 0.5f, px, px, mat ? tint(c, mat->color) : c);
      continue;
    }
    // Runs through the frames once per life: t = 0.6 of 4 frames shows frame 2.
    SpriteRef frame = animate_frames ? sprite.with_frame(static_cast<int>(t * sprite.sheet->frame_count)) : sprite;
    // A particle's size is its sprite's larger side.
    Vec2 ws = frame.world_size();
    // A sprite of 2 x 1 units at size 0.5 gets k = 0.25 and is drawn 0.5 x 0.25.
    float k = size / std::max(ws.x, ws.y);
    draw_sprite(ctx, SpriteDraw{&frame, c, false, false, mat}, Vec3{p.position}, Vec3{k, 0, 0}, Vec3{0, k, 0});
  }
}

// ---- kits ----------------------------------------------------------------------------------

BloodSplash::BloodSplash() {
  start_color = {0.56f, 0.18f, 0.22f, 1};
  end_color = {0.35f, 0.10f, 0.14f, 0};
  start_size = 0.22f;
  end_size = 0.16f;
  lifetime = {2.5f, 4};
  fade_start = 0.7f;
  speed = {2, 6};
  spread = 70;
  drag = 6;
  // With no burst, play() throws out nothing at once; the drops come through spawn_blood.
  burst = 0;
  duration = 0;
  max_particles = 400;
  sorting_layer = "Floor";
  sorting_order = 10;
}

void BloodSplash::reflect(Fields<BloodSplash>& f) {
  reflect_emitter(f);
  GC_FIELD(f, drops, {0, kMaxParticles});
}

// A striker at (0, 0) and a hit at (2, 0) spray to the right, 35 degrees to either side at the
// default spread. If both points coincide, emit_at uses the direction field.
void BloodSplash::spawn_blood(Vec3 position, Vec3 toward) {
  // Blood sprays away from whoever struck: from toward through position.
  Vec2 dir = (position - toward).xy();
  emit_at(position, dir, drops);
}

ShellCasings::ShellCasings() {
  start_color = {1, 1, 1, 1};
  end_color = {1, 1, 1, 0};
  start_size = 0.1875f;  // the 3-pixel casing sprite at its own size
  end_size = 0.1875f;
  lifetime = {3, 3.5f};
  fade_start = 0.8f;
  speed = {3, 4.5f};
  spread = 30;
  drag = 5;
  burst = 0;
  duration = 0;
  max_particles = 200;
  sorting_layer = "Floor";
  sorting_order = 20;
}

void ShellCasings::reflect(Fields<ShellCasings>& f) { reflect_emitter(f); }

void ShellCasings::on_create() {
  // A sprite that is already set wins over the default casing.
  if (sprite) return;
  SpriteLibrary& library = world().service<SpriteLibrary>();
  library.ensure_loaded(world());
  sprite = library.try_get("fx/effects/casing");
}

// Once max_particles casings are alive, further ones are dropped until older ones expire.
void ShellCasings::spawn_casing(Vec3 point, Vec3 direction_vec) { emit_at(point, direction_vec.xy(), 1); }

}  // namespace gc
