#pragma once
// The experience bank on the skill board's and the shop's screens, which cover the HUD's own
// label: "EXP: " and the bank as a whole number, kept up to date every frame, so a purchase
// shows what it left at once.
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class BankLabel : public gc::Component {
 public:
  gc::Ref<gc::Text> label;  // the screen's label; the object's own Text when not set

  void on_start() override;
  void on_frame() override;

  static void reflect(gc::Fields<BankLabel>& f);
};
