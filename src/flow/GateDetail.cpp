/*
 * Switches a gate's label text on or off each frame from the avatar's distance. The reach test
 * comes first, and the other labels are compared only if it passes. Without an avatar the text is
 * hidden.
 */
#include "flow/GateDetail.hpp"

#include "common/tags.hpp"
#include "platform/ui/text.hpp"

GC_REGISTER_COMPONENT(GateDetail);

void GateDetail::on_frame() {
  gc::Text* text = game_object().get_component<gc::Text>();
  if (!text) return;
  const gc::GameObject* avatar = world().find_with_tag(tags::Player);
  bool show = false;
  if (avatar) {
    const gc::Vec2 at = avatar->transform().position().xy();
    show = (at - transform().position().xy()).length() <= reach && nearest_to(at);
  }
  if (text->enabled() != show) text->set_enabled(show);
}

bool GateDetail::nearest_to(gc::Vec2 avatar) const {
  const float mine = (avatar - transform().position().xy()).length();
  bool before_me = true;  // a tie goes to the one found first, so that one of the two shows
  for (const GateDetail* other : world().find_components<GateDetail>()) {
    if (other == this) {
      before_me = false;
      continue;
    }
    const float theirs = (avatar - other->transform().position().xy()).length();
    // With two labels both 2 units away, the one found later meets the earlier while before_me is
    // still true, and yields.
    if (theirs < mine || (before_me && theirs == mine)) return false;
  }
  return true;
}
