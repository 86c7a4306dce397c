/*
 * Moves a tossed object one step per frame: gravity changes the vertical speed, the body moves by
 * it, and the slide carries the whole object. Landing stops the motion until Initialize clears
 * isGrounded.
 */
#include "player/FakeHeightObject.hpp"

GC_REGISTER_COMPONENT(FakeHeightObject);

void FakeHeightObject::Initialize(gc::Vec2 groundVelocity_, float verticalVelocity_) {
  groundVelocity = groundVelocity_;
  verticalVelocity = verticalVelocity_;
  isGrounded = false;
}

float FakeHeightObject::height() const {
  if (!trnsObject || !trnsBody) return 0;
  return trnsBody->transform().position().y - trnsObject->transform().position().y;
}

void FakeHeightObject::UpdatePosition() {
  if (isGrounded || !trnsObject || !trnsBody) return;
  const float dt = gc::time().delta_time;
  // The speed changes before the position: at 5 up, gravity -10 and a 0.1 s frame, the body rises
  // 0.4.
  verticalVelocity += gravity * dt;
  gc::Transform& body = trnsBody->transform();
  body.set_position(body.position() + gc::Vec3{0, verticalVelocity * dt, 0});
  gc::Transform& object = trnsObject->transform();
  // The body is a child and is carried along, so the slide leaves height() unchanged.
  object.set_position(object.position() + gc::Vec3{groundVelocity.x, groundVelocity.y, 0} * dt);
  // Coming down through the ground it lands: without this the body would fall for ever.
  if (verticalVelocity <= 0 && height() <= groundHeight) {
    // Takes back the overshoot: a body at height -0.3 over groundHeight 0 is raised by 0.3.
    body.set_position(body.position() + gc::Vec3{0, groundHeight - height(), 0});
    verticalVelocity = 0;
    groundVelocity = {};
    isGrounded = true;
  }
}
