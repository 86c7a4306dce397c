/*
 * Nothing is cached here: the canvas and the rectangle are worked out again on each call.
 */
#include "platform/ui/widget.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"

namespace gc {

Canvas* Widget::canvas() const { return game_object().get_component_in_parent<Canvas>(); }

UiBox Widget::box() const { return ui_box(game_object(), screen_width(), screen_height()); }

}  // namespace gc
