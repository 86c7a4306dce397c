#pragma once
// What the skill board's nodes (`SkillUI`) and the shop's items (`ShopUI`) do alike: find the
// screen's shared parts by tag, keep one preview on screen, paint a node's arrows and set the
// shared purchase button to one of its three states.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace purchase_nodes {

// The tags of one screen's shared parts.
struct ScreenTags {
  const char* slot;         // the preview slot
  const char* description;  // the description label
  const char* title;
  const char* cost;
  const char* purchase;  // the purchase button
};
const ScreenTags& skill_screen();
const ScreenTags& shop_screen();

// The shared parts of a screen, found by tag; each is null when the scene has none.
struct Parts {
  gc::GameObject* slot = nullptr;
  gc::GameObject* description = nullptr;
  gc::Text* title = nullptr;
  gc::Text* cost = nullptr;
  gc::Button* purchase = nullptr;
};
Parts find(gc::World& world, const ScreenTags& tags);

// Every image in the node's own hierarchy, the node's own button included.
std::vector<gc::Ref<gc::Image>> images_of(gc::GameObject& node);
// Paints the images tagged "arrow".
void paint_arrows(const std::vector<gc::Ref<gc::Image>>& images, gc::Color colour);

// Shows `preview` in `slot` at 0.6 scale as the only preview on screen: every object marked
// with `ToDestruct` goes first, whichever screen showed it. Returns the new preview, or null
// without a slot or a template.
gc::GameObject* show_preview(gc::World& world, const gc::TemplateRef& preview, gc::GameObject* slot);

// The purchase button's three states, first match wins.
enum class State { locked, owned, for_sale };
// "You have to unlock " + the prerequisite's name, "UNLOCKED", "Cost: " + cost + " EXP".
std::string cost_label(State state, const std::string& prerequisite_name, float cost);
// Sets the purchase button's clicks and colour and the cost label's text for `state`.
void show_state(const Parts& parts, State state, gc::Color colour, const std::string& label);

// The bank a purchase spends, and its writer.
float bank();
void set_bank(float value);
// The sound of a purchase and its log line.
void ring_up();
// After a purchase or an attempt: the HUD's bank (`UpdateExp`); with `skill`, also the
// avatar's health and shield (`Check`) and the backpack's slots (`CheckSize`).
void refresh(gc::World& world, bool skill);

}  // namespace purchase_nodes
