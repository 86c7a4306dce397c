#pragma once
// Image: a sprite (or a plain colour when it has none) stretched over its UiRect, tinted by
// colour, cut by fill_amount from the right (horizontal fill, 1 = whole), and with
// keep_aspect fitted inside the rectangle without stretching.
#include "platform/render/material.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/widget.hpp"

namespace gc {

class Image : public Widget {
 public:
  SpriteRef sprite;
  Color color{1, 1, 1, 1};
  float fill_amount = 1;
  bool keep_aspect = false;
  MaterialRef material;

  static void reflect(Fields<Image>& f);
  // A fully transparent image (a faded-out curtain) lets the pointer through.
  bool takes_pointer() const override { return raycast_target && color.a > 0; }
  void draw_ui(RenderContext& ctx, const UiBox& box) override;

  template <class T>
  static void reflect_image(Fields<T>& f) {
    GC_FIELD(f, sprite);
    GC_FIELD(f, color);
    GC_FIELD(f, fill_amount);
    GC_FIELD(f, keep_aspect);
    GC_FIELD(f, material);
    reflect_widget(f);
    reflect_renderer(f);
  }

 protected:
  void draw_image(RenderContext& ctx, const UiBox& box, Color tint_color);
};

}  // namespace gc
