#pragma once
// Widget: a renderer that lives on a canvas. Under a Canvas it is drawn in the canvas pass at
// its UiRect; raycast_target widgets count for the pointer-over-interface test and take
// pointer presses (buttons, joysticks).
#include "platform/render/renderer.hpp"
#include "platform/ui/ui_rect.hpp"

namespace gc {

class Canvas;

class Widget : public Renderer {
 public:
  bool raycast_target = true;

  bool drawn_in_overlay() const override { return canvas() != nullptr; }
  // Drawn in world space when not under a canvas (only Text does).
  void draw(RenderContext&) override {}
  virtual void draw_ui(RenderContext& ctx, const UiBox& box) = 0;

  // The canvas above this widget, or nullptr.
  Canvas* canvas() const;
  // The widget's rectangle on the current logical screen.
  UiBox box() const;
  // Whether it takes the pointer now: raycast_target and not fully transparent.
  virtual bool takes_pointer() const { return raycast_target; }

  template <class T>
  static void reflect_widget(Fields<T>& f) {
    GC_FIELD(f, raycast_target);
  }
};

}  // namespace gc
