#include "flow/ButtonController.hpp"

#include "items/pick_up_button.hpp"

GC_REGISTER_COMPONENT(ButtonController);

// The same press the pick-ups and stands bind the shared button to, so the handler and the
// button never disagree about what the avatar stands at.
void ButtonController::ButtonClick() { pick_up_button::press(world()); }
