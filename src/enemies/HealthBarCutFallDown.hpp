#pragma once
// A piece cut from a health bar: it waits, falls, fades and removes itself. It is an image on
// a canvas and falls in canvas pixels from where its rectangle is anchored.
#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_rect.hpp"

class HealthBarCutFallDown : public gc::Component {
 public:
  static constexpr float kFallSpeed = 100;  // canvas pixels per second
  static constexpr float kFadeRate = 5;     // alpha per second

  float fallDownTimer = 0.6f;  // seconds before the piece falls
  float fadeTimer = 0.5f;      // seconds of falling before it fades

  // The piece's image, its rectangle and its colour, taken from the image at creation.
  gc::Ref<gc::Image> image;
  gc::Ref<gc::UiRect> rect;
  gc::Color color;

  void on_create() override;
  void on_frame() override;

  static void reflect(gc::Fields<HealthBarCutFallDown>& f) {
    GC_FIELD(f, fallDownTimer);
    GC_FIELD(f, fadeTimer);
  }
};
