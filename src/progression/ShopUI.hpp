#pragma once
// One item of the hub's shop: a weapon or an unlock. It works as a skill node (`SkillUI`) on
// the shop's own shared parts, but a purchase writes int 1 under `item_pref`, and a weapon's
// description adds its damage, magazine size and reload time. Its prerequisite, when it has
// one, is a skill node.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

class ShopUI : public gc::Component {
 public:
  gc::Ref<gc::Button> ButtonClick;  // the first button in the item's hierarchy; found on start
  gc::TemplateRef button;           // the preview shown in the shop's slot
  std::string item_name;
  std::string item_pref;  // the int key a purchase sets to 1
  float cost = 0;
  std::string type;             // the description; "item_type" in scene files
  bool withParameters = false;  // a weapon: the description adds the four lines below
  std::string damage;
  std::string magazine_size;
  std::string reload_t;
  gc::Ref<gc::GameObject> describe_skill_UI;  // the description label; found on start
  gc::Ref<gc::Text> name_skill;               // the title; found on start
  gc::Ref<gc::Text> cost_skill;               // found on start
  gc::Ref<gc::Button> purchase;               // the shop's purchase button; found on start
  std::vector<gc::Ref<gc::Image>> allInButton;
  gc::Color purchased{0.96f, 0.81f, 0.34f, 1};
  gc::Color disabled{0.35f, 0.33f, 0.40f, 1};
  gc::Color green{0.56f, 0.77f, 0.42f, 1};
  gc::Ref<gc::GameObject> prev_button;  // a skill node that must be bought first, or none
  bool bought = false;
  gc::Ref<gc::GameObject> ImageOfSlot;  // found on start
  gc::Ref<gc::GameObject> handler;      // the preview this item showed

  void on_start() override;

  void view();
  // Does nothing at all while the prerequisite is not bought; otherwise spends the bank on
  // the item when it is not bought yet and the bank covers the cost, and refreshes the HUD's
  // bank.
  void buy();
  // The item's key holds more than 0; sets `bought` when it does.
  bool Purchased();
  void exit();

  // What the description label shows.
  std::string description() const;

  static void reflect(gc::Fields<ShopUI>& f);
};
