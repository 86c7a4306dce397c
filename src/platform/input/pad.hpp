#pragma once
// The game controller as the input layer sees it: SDL's game-controller layout (a face
// button "A" is the bottom one whatever the maker prints on it), two sticks and two triggers.
// The triggers are axes (0..1) and also count as the buttons "LT" and "RT" while pulled past
// half way, so an action can be bound to a trigger like to any button.
#include <cstdint>
#include <string>

#include "platform/core/math.hpp"

namespace gc {

enum class PadButton : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,
  count
};

enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, count };

// Names as input scripts, the settings file and the prompts spell them: "A", "LB", "RT",
// "Start", "DpadUp"; axes "LeftX" … "TriggerRight". Lookups ignore case.
const char* pad_button_name(PadButton button);
bool pad_button_from_name(const std::string& name, PadButton& out);
const char* pad_axis_name(PadAxis axis);
bool pad_axis_from_name(const std::string& name, PadAxis& out);

// A stick's dead zone: deflections shorter than this read as the stick at rest, and the rest
// of the travel is stretched back to 0..1 so the first step out of it is a small one.
inline constexpr float kStickDeadZone = 0.25f;
// A trigger counts as pulled past this and as let go again below the lower mark.
inline constexpr float kTriggerPressed = 0.5f;
inline constexpr float kTriggerReleased = 0.35f;

// A stick's (x, y) with the dead zone taken out (radial, so diagonals are not cut short);
// length at most 1.
Vec2 apply_dead_zone(Vec2 stick, float dead_zone = kStickDeadZone);

}  // namespace gc
