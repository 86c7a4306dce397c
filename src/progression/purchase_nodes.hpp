#pragma once
// What the skill board's nodes (`SkillUI`) and the shop's items (`ShopUI`) do alike: find the
// screen's shared parts by tag, keep one preview on screen, paint a node's arrows, set the
// shared purchase button to one of its three states, and the start, view and purchase steps
// built from those. The node types differ only in their titles and descriptions, in what
// counts as bought and in what a purchase stores.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

class SkillUI;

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
// The colours of the purchase button in its three states.
struct StateColours {
  gc::Color owned;
  gc::Color locked;
  gc::Color for_sale;
};
// Sets the purchase button's clicks and colour and the cost label's text: locked while
// `locked_by` (the unmet prerequisite, or null) is set, else owned when `bought`, else for
// sale at `cost`. Only a node for sale takes clicks.
void show_state(const Parts& parts, const SkillUI* locked_by, bool bought, float cost, const StateColours& colours);

// The bank a purchase spends, and its writer.
float bank();
void set_bank(float value);
// The sound of a purchase and its log line.
void ring_up();
// After a purchase or an attempt: the HUD's bank (`UpdateExp`); with `skill`, also the
// avatar's health and shield (`Check`) and the backpack's slots (`CheckSize`).
void refresh(gc::World& world, bool skill);

// The prerequisite of a node (a skill node, on `prev_button`) while it is not bought, else
// null; null too without a prerequisite.
SkillUI* unmet_prerequisite(const gc::GameObject* prev_button);

// ---- the steps of a node ----------------------------------------------------------------
// `Node` is `SkillUI` or `ShopUI`: both keep the screen's parts, their own button and images,
// the preview they show, their three colours, `cost`, `bought` and `prev_button` under the
// same names, and have `Purchased()`, `view()`, `buy()` and `exit()`.

// The fields and operations both node types list, after their own.
template <class Node>
void reflect_shared(gc::Fields<Node>& f) {
  GC_FIELD(f, describe_skill_UI);
  GC_FIELD(f, name_skill);
  GC_FIELD(f, cost_skill);
  GC_FIELD(f, purchase);
  GC_FIELD(f, allInButton);
  GC_FIELD(f, purchased);
  GC_FIELD(f, disabled);
  GC_FIELD(f, green);
  GC_FIELD(f, prev_button);
  GC_FIELD(f, bought);
  GC_FIELD(f, ImageOfSlot);
  GC_FIELD(f, handler);
  GC_METHOD(f, view);
  GC_METHOD(f, buy);
  GC_METHOD(f, exit);
}

// On start: finds the screen's parts and the node's images, binds the node's own button (the
// first in its hierarchy) to `view()`, and paints the arrows of a node already bought.
template <class Node>
void start(Node& node, const ScreenTags& screen) {
  const Parts parts = find(node.world(), screen);
  node.ImageOfSlot = parts.slot;
  node.describe_skill_UI = parts.description;
  node.name_skill = parts.title;
  node.cost_skill = parts.cost;
  node.purchase = parts.purchase;
  node.allInButton = images_of(node.game_object());
  if (gc::Button* own = node.game_object().template get_component_in_children<gc::Button>(true)) {
    node.ButtonClick = own;
    gc::Ref<Node> held = &node;
    own->add_listener([held] {
      if (held) held->view();
    });
  }
  if (node.Purchased()) paint_arrows(node.allInButton, node.purchased);
}

// Shows the node on the screen's parts: `title` and `description`, its preview alone in the
// slot, the purchase button bound to its `buy()`, and the button's state: locked while the
// prerequisite is not bought, else owned once bought, else for sale.
template <class Node>
void show(Node& node, const std::string& title, const std::string& description) {
  const Parts parts{node.ImageOfSlot.get(), node.describe_skill_UI.get(), node.name_skill.get(), node.cost_skill.get(),
                    node.purchase.get()};
  if (parts.purchase) parts.purchase->remove_all_listeners();
  node.exit();
  if (parts.description) parts.description->set_active(true);
  if (parts.title) parts.title->text = title;
  if (parts.purchase) {
    gc::Ref<Node> held = &node;
    parts.purchase->add_listener([held] {
      if (held) held->buy();
    });
  }
  node.handler = show_preview(node.world(), node.button, parts.slot);
  if (parts.description)
    if (auto* label = parts.description->template get_component<gc::Text>()) label->text = description;
  if (node.Purchased()) paint_arrows(node.allInButton, node.purchased);
  show_state(parts, unmet_prerequisite(node.prev_button.get()), node.bought, node.cost,
             {node.purchased, node.disabled, node.green});
}

// Spends the bank on `node` when it is not bought yet and the bank covers its cost: the
// sound, `bought`, the bank first (a purchase is never stored without being paid for), the
// node's view, then `store()` writes what was bought. Returns whether it bought.
template <class Node, class Store>
bool spend(Node& node, Store store) {
  const float in_bank = bank();
  if (node.Purchased() || !(in_bank >= node.cost)) return false;
  ring_up();
  node.bought = true;
  set_bank(in_bank - node.cost);
  node.view();
  store();
  return true;
}

// Removes the node's preview.
template <class Node>
void hide(Node& node) {
  if (node.handler) node.world().destroy(node.handler.get());
  node.handler = {};
}

}  // namespace purchase_nodes
