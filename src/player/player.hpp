#pragma once
// The avatar: movement, dash, health and shield with their bars, the experience label,
// damage, death and revive. One per game, on the object tagged "Player"; it survives scene
// loads so the same avatar goes on from the first scene into the level.
#include <string>

#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/text.hpp"

class player : public gc::Component {
 public:
  bool PC = false;
  gc::Ref<gc::ParticleEmitter> dust;
  gc::Ref<gc::Rigidbody> rb2D;
  float speed = 4;
  gc::Ref<gc::Animator> player_animator;
  gc::Vec2 movement{};
  gc::Ref<gc::GameObject> gun_sprite;
  gc::Ref<gc::Joystick> joystick;
  gc::Vec2 old_pos{};
  bool isMoving = false;
  gc::Ref<gc::Text> exp_text;
  float exp = 0;
  float wholeExp = 0;
  bool isExping = false;
  float timeToNextDash = 10;
  float timer = 0;
  gc::Ref<gc::GameObject> dash_bar;
  float health = 0;
  float maxHealth = 100;
  gc::Ref<gc::Text> health_text;
  gc::Ref<gc::GameObject> health_bar;
  bool healthChange = false;
  float shield = 0;
  float maxShield = 100;
  gc::Ref<gc::Text> shield_text;
  gc::Ref<gc::GameObject> shield_bar;
  bool shieldChange = false;
  bool isLoading = false;
  gc::TemplateRef pfDashEffect;
  gc::Ref<gc::GameObject> SumUI;
  bool isPaused = false;
  bool inCombat = false;
  bool isDying = false;
  gc::LayerMask whatIsEnemies = gc::LayerMask::none();

  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_physics_step() override;

  void Check();
  void UpdateExp();
  void UpdateHealthBar();
  void UpdateShieldBar();
  void UpdateDashBar();
  void HandleMovement();
  void HandleDash();
  void DashButton();
  bool CanMove(gc::Vec3 dir, float distance);
  bool TryMove(gc::Vec3 baseMoveDir, float distance);
  void CreateDust();
  void PlaySound();
  void dealDamage(float dmg);
  void die();
  void Revive();

  static void reflect(gc::Fields<player>& f);

 private:
  void Dash();
  void UpdateVitalBar(gc::GameObject* bar, gc::Text* label, float value, float max, bool& changeFlag);
};
