/*
 * Works out a widget's rectangle by going up the parents to a canvas or a parentless object, which
 * counts as the whole screen, and placing each child's rectangle inside its parent's on the way
 * back.
 */
#include "platform/ui/ui_rect.hpp"

#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(UiRect, "UiRect");

namespace {
constexpr double kMaxUiSide = 16384;  // canvas pixels, far past any screen
}  // namespace

void UiRect::reflect(Fields<UiRect>& f) {
  GC_FIELD(f, anchor);
  GC_FIELD(f, pivot);
  GC_FIELD(f, size, {-kMaxUiSide, kMaxUiSide});
}

UiBox ui_box(const GameObject& object, int screen_width, int screen_height) {
  UiBox screen{0, 0, static_cast<float>(screen_width), static_cast<float>(screen_height)};
  if (object.get_component<Canvas>() || !object.parent()) return screen;
  UiBox parent = ui_box(*object.parent(), screen_width, screen_height);
  static const UiRect kDefaults;
  const UiRect* rect = object.get_component<UiRect>();
  const UiRect& r = rect ? *rect : kDefaults;
  Vec3 pos = object.transform().local_position();
  Vec3 scale = object.transform().local_scale();
  UiBox box;
  // A size of 0 or less takes the parent's. A parent's scale reaches a child through the parent's
  // box, so a child with its own size is not scaled by it.
  box.w = (r.size.x > 0 ? r.size.x : parent.w) * std::fabs(scale.x);
  box.h = (r.size.y > 0 ? r.size.y : parent.h) * std::fabs(scale.y);
  // In a parent 320 wide at 0, size 100 with centred anchor and pivot and position 10 gives 160 +
  // 10 - 50 = 120.
  box.x = parent.x + r.anchor.x * parent.w + pos.x - r.pivot.x * box.w;
  box.y = parent.y + r.anchor.y * parent.h + pos.y - r.pivot.y * box.h;
  return box;
}

}  // namespace gc
