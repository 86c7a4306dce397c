#pragma once
// Text: a label. Under a canvas it is drawn inside its UiRect (aligned left, centre or right,
// centred vertically, wrapped to the width when `wrap` is set); elsewhere it is a world-space
// label centred (by its alignment) on the object's position, in the world's sorting order.
// font_size is in logical pixels.
#include <string>

#include "platform/ui/widget.hpp"

namespace gc {

enum class TextAlign { left, center, right };

class Text : public Widget {
 public:
  std::string text;
  int font_size = 8;
  Color color{1, 1, 1, 1};
  TextAlign alignment = TextAlign::center;
  bool wrap = false;
  bool shadow = false;  // a dark copy one pixel down and right, for labels over busy ground
  Color shadow_color{0.09f, 0.07f, 0.11f, 1};

  Text() { raycast_target = false; }
  static void reflect(Fields<Text>& f);
  void draw(RenderContext& ctx) override;
  void draw_ui(RenderContext& ctx, const UiBox& box) override;
};

}  // namespace gc

GC_ENUM_NAMES(gc::TextAlign, "left", "center", "right");
