#pragma once
// A tossed object: the whole object slides over the ground while its body (a child drawn
// above the shadow) rises and falls under gravity. The body lands when it comes back down to
// groundHeight above the object, and from then on rests there and the slide stops.
#include "platform/core/engine.hpp"

class FakeHeightObject : public gc::Component {
 public:
  gc::Ref<gc::GameObject> trnsObject;  // moved over the ground
  gc::Ref<gc::GameObject> trnsBody;    // rises and falls; a child of trnsObject
  float gravity = -10;                 // world units per second squared
  gc::Vec2 groundVelocity{};           // world units per second
  float verticalVelocity = 0;          // world units per second, up is positive
  float groundHeight = 0;              // the body's height above the object when it lies on the ground
  bool isGrounded = false;             // set on landing; a new Initialize tosses it again

  void on_frame() override { UpdatePosition(); }

  void Initialize(gc::Vec2 groundVelocity, float verticalVelocity);
  // One step of the motion over the frame time.
  void UpdatePosition();
  // The body's height above the object.
  float height() const;

  static void reflect(gc::Fields<FakeHeightObject>& f) {
    GC_FIELD(f, trnsObject);
    GC_FIELD(f, trnsBody);
    GC_FIELD(f, gravity);
    GC_FIELD(f, groundVelocity);
    GC_FIELD(f, verticalVelocity);
    GC_FIELD(f, groundHeight);
    GC_FIELD(f, isGrounded);
  }
};
