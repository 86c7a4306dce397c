/*
 * Keeps a hint's label in step with the current controls. Each frame the stored line is expanded
 * again by with_controls, and the line itself is never changed, so its marks stay available for
 * the next change of binding or device.
 */
#include "story/TutorialHint.hpp"

#include "platform/input/bindings.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/text.hpp"

GC_REGISTER_COMPONENT(TutorialHint);

void TutorialHint::reflect(gc::Fields<TutorialHint>& f) { GC_FIELD(f, line); }

namespace {

// The control of an action as the game's prompts name it: the keyboard's, or the
// controller's while one plays; the default key without an input layer.
std::string control_name(gc::Action action) {
  if (const gc::Input* in = gc::input()) return in->prompt_for(action);
  return gc::Bindings::default_for(action, gc::Bindings::Side::keyboard).name();
}

}  // namespace

std::string TutorialHint::with_controls(const std::string& line) {
  std::string out;
  size_t at = 0;
  while (at < line.size()) {
    size_t open = line.find('{', at);
    size_t close = open == std::string::npos ? std::string::npos : line.find('}', open);
    // No complete mark is left, so the rest, including a lone opening brace, is copied as it
    // stands.
    if (close == std::string::npos) {
      out += line.substr(at);
      break;
    }
    out += line.substr(at, open - at);
    const std::string id = line.substr(open + 1, close - open - 1);
    // Starts as the mark with its braces, which is what remains when no action id matches. In
    // "press {pick_up}" the braces are at 6 and 14: the id is the 7 characters from 7, the mark
    // the 9 from 6, and the scan resumes at 15, the end.
    std::string name = line.substr(open, close - open + 1);
    for (size_t a = 0; a < gc::kActionCount; ++a)
      if (id == gc::action_id(static_cast<gc::Action>(a))) name = control_name(static_cast<gc::Action>(a));
    out += name;
    at = close + 1;
  }
  return out;
}

void TutorialHint::on_frame() {
  auto* label = get_component<gc::Text>();
  if (!label) return;
  std::string text = with_controls(line);
  // Assigned only on a difference, so an unchanged label is not written every frame.
  if (label->text != text) label->text = std::move(text);
}
