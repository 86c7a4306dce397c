#pragma once
// A healing tower of the boss room. Once the fight has begun (the boss gun's gun component is
// switched on) it charges for a whole 4 to 6 seconds, showing its charge in ten pictures, then
// releases a towerParticle that flies to the boss and heals it, and charges again. It has its
// own EnemyHealth, so the player can break it; it does not bleed. A tower whose boss gun has
// gone (the boss is dead and removed) stops charging for good.
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/sprite.hpp"

namespace gc {
class SpriteRenderer;
}

class tower : public gc::Component {
 public:
  static constexpr int kStages = 10;
  static constexpr int kShortestCharge = 4;  // seconds, both ends drawn
  static constexpr int kLongestCharge = 6;

  float t = 0;                              // charge time left, seconds
  float t_max = 0;                          // length of the current charge, seconds
  gc::TemplateRef healthParticle;           // the healing particle
  gc::Ref<gc::GameObject> spawnPoint;       // where it is released
  std::vector<gc::SpriteRef> towerSprites;  // the ten charge pictures, just started (0) to full (9)
  gc::Ref<gc::GameObject> bossGun;          // tagged "BossGun": its gun switched on starts the charge

  void on_start() override;
  void on_frame() override;

  void restartTimer();
  // One frame of charging, and the picture of the charge left.
  void timeDecrease();
  // Releases a particle and starts the next charge.
  void spawnhParticles();

  // The picture for a charge ratio r (time left / charge length): the first of the bands
  // 0.9..1, 0.8..0.9, ... 0..0.1 that holds r, so 0.9 itself is stage 0; -1 outside 0..1.
  static int stage_for(float r);

  static void reflect(gc::Fields<tower>& f);

 private:
  gc::Ref<gc::SpriteRenderer> picture_;
  bool charging_ = false;  // the fight has begun and the first charge is rolled
};
