#pragma once
// One node of the hub's skill board. Its button shows the node on the board's shared parts
// (preview slot, title, description, cost label, purchase button); the purchase spends the
// experience bank and stores the node's level under its key. Levels are absolute values: a
// "health" node of 150 stores 150, and counts as bought with every node of the same key whose
// level it reaches (from above for a stat that shrinks with levels, `plus` false).
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

class SkillUI : public gc::Component {
 public:
  gc::Ref<gc::Button> ButtonClick;  // the first button in the node's hierarchy; found on start
  gc::TemplateRef button;           // the preview shown in the board's slot
  std::string describe_skill_text;
  std::string skill_name;             // the title, and what "You have to unlock " names in later nodes
  std::string skill_pref;             // the key the node writes
  float cost = 0;                     // experience
  bool isFloat = false;               // the key holds a float (else an int)
  float skill_pref_amount_float = 0;  // the level this node writes
  int skill_pref_amount_int = 0;
  float skill_pref_amountf = 0;  // the key's default: the stat's base value
  int skill_pref_amounti = 0;
  bool plus = true;                             // the stat grows with levels; false: it shrinks
  gc::Ref<gc::GameObject> describe_skill_UI;    // the description label; found on start
  gc::Ref<gc::Text> name_skill;                 // found on start
  gc::Ref<gc::Text> cost_skill;                 // found on start
  gc::Ref<gc::Button> purchase;                 // the board's purchase button; found on start
  std::vector<gc::Ref<gc::Image>> allInButton;  // every image of the node; found on start
  gc::Color purchased{0.96f, 0.81f, 0.34f, 1};
  gc::Color disabled{0.35f, 0.33f, 0.40f, 1};
  gc::Color green{0.56f, 0.77f, 0.42f, 1};
  gc::Ref<gc::GameObject> prev_button;  // the prerequisite node, or none
  bool bought = false;
  gc::Ref<gc::GameObject> ImageOfSlot;  // the preview slot; found on start
  gc::Ref<gc::GameObject> handler;      // the preview this node showed

  void on_start() override;

  // Shows the node: title, description, preview, and the purchase button bound to buy().
  void view();
  // Spends the bank on this level when the prerequisite is met, the level is not reached yet
  // and the bank covers the cost;
  // then, bought or not, refreshes the HUD's bank, the avatar's health and shield, and the
  // backpack.
  void buy();
  // Whether the stored level reaches this node's; sets `bought` when it does.
  bool Purchased();
  // Removes this node's preview.
  void exit();

  static void reflect(gc::Fields<SkillUI>& f);
};
