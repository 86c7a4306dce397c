#pragma once
// UiRect: where a widget sits inside its parent's rectangle, in canvas pixels with y up and
// the origin at the bottom-left of the screen. The object's local position moves the pivot
// away from the anchor point, its local scale scales the rectangle about the pivot (a bar's
// x-scale shows its ratio). A size of 0 on an axis takes the parent's size. An object under a
// canvas without a UiRect behaves as one with the defaults (it fills its parent).
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace gc {

class GameObject;

class UiRect : public Component {
 public:
  Vec2 anchor{0.5f, 0.5f};  // point of the parent's rectangle, 0..1 from its bottom-left
  Vec2 pivot{0.5f, 0.5f};   // point of this rectangle placed at anchor + position
  Vec2 size{0, 0};          // canvas pixels; 0 = the parent's
  static void reflect(Fields<UiRect>& f);
};

// A rectangle in canvas pixels, y up, (x, y) its bottom-left corner.
struct UiBox {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // Top-left corner in logical screen pixels (y down) on a screen of the given height.
  float screen_top(int screen_height) const { return screen_height - (y + h); }
};

// The rectangle of an object on a screen of the given logical size.
UiBox ui_box(const GameObject& object, int screen_width, int screen_height);
// Logical screen pixels (y down) <-> canvas pixels (y up).
inline Vec2 screen_to_canvas(Vec2 screen, int screen_height) { return {screen.x, screen_height - screen.y}; }

}  // namespace gc
