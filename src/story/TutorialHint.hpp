#pragma once
// The line of a keyboard hint in the tutorial that names the controls in force: `line` holds
// the text with an action's id in braces ("press {pick_up}"), and the label shows it with the
// control bound to that action ("press E", or "press F" after a rebind, "press Y" while a
// controller plays), rewritten while the hint is shown.
#include <string>

#include "platform/core/engine.hpp"

class TutorialHint : public gc::Component {
 public:
  std::string line;  // the text with {action} marks, set in the scene

  void on_frame() override;

  // `line` with every {action} mark replaced by its control's name; an unknown mark stays.
  static std::string with_controls(const std::string& line);

  static void reflect(gc::Fields<TutorialHint>& f);
};
