#pragma once
// What the small movers (EnemyFollow, EnemyPatrol, EnemyRush, BossMovement) share: they move
// their object's position straight, by frame time, and turn the body the way the brain does,
// with the health bar kept level.
#include "platform/core/engine.hpp"

namespace mover_steps {

// Moves `body` toward `to` by `step` without passing it.
void approach(gc::GameObject& body, gc::Vec2 to, float step);
// Moves `body` straight away from `from` by `step` (nowhere when it stands on it).
void back_away(gc::GameObject& body, gc::Vec2 from, float step);
// Turns the body about y (180 when `turned`) and puts the health bar's world rotation back.
void face(gc::GameObject& body, bool turned, gc::GameObject* health_bar);
// Sets the animation float "move", where the body's controller has it.
void set_move(gc::GameObject& body, float value);
// The object tagged "Player", while its avatar may be followed: a level still being built,
// or a summary being shown, switches the avatar off, and every enemy then stands still.
gc::GameObject* followed(const gc::Ref<gc::GameObject>& known);

}  // namespace mover_steps
