/*
 * Reads the bank from the store on each frame, so no purchase has to notify the label.
 */
#include "progression/BankLabel.hpp"

#include "progression/progress_keys.hpp"

GC_REGISTER_COMPONENT(BankLabel);

void BankLabel::reflect(gc::Fields<BankLabel>& f) { GC_FIELD(f, label); }

void BankLabel::on_start() {
  if (!label) label = get_component<gc::Text>();
}

void BankLabel::on_frame() {
  if (label) label->text = "EXP: " + gc::int_text(progress::read(progress::experience_bank));
}
