// Names of keys, mouse buttons and controller parts, as input scripts spell them.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <iterator>

#include "platform/input/input.hpp"
#include "platform/input/pad.hpp"

namespace gc {
namespace {

constexpr size_t kKeyCount = static_cast<size_t>(Key::count);

// Entry i names the Key whose value is i, so names must stay in enum order, one per enumerator. A
// surplus name fails to compile, while a missing one leaves a null entry at the end.
const std::array<const char*, kKeyCount>& key_names() {
  static const std::array<const char*, kKeyCount> names{
      "A",     "B",      "C",      "D",    "E",         "F",         "G",          "H",        "I",
      "J",     "K",      "L",      "M",    "N",         "O",         "P",          "Q",        "R",
      "S",     "T",      "U",      "V",    "W",         "X",         "Y",          "Z",        "0",
      "1",     "2",      "3",      "4",    "5",         "6",         "7",          "8",        "9",
      "Space", "Escape", "Return", "Tab",  "Backspace", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl",
      "Left",  "Right",  "Up",     "Down", "F1",        "F2",        "F3",         "F4",       "F5",
      "F6",    "F7",     "F8",     "F9",   "F10",       "F11",       "F12"};
  return names;
}

// Walks both strings until one ends or a letter differs; they match only if both end together.
// "F1" against "F10" stops at i = 2 with '0' left over, so it is no match.
bool same_ignoring_case(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && b[i] == '\0';
}

// Indexed by MouseButton value. The bound 3 in the two mouse button functions below is this
// table's length and has to change with it.
constexpr const char* kButtonNames[] = {"left", "right", "middle"};

}  // namespace

// Out-of-range values give "?", which is not in the table, so key_from_name() refuses it when read
// back.
const char* key_name(Key key) {
  size_t i = static_cast<size_t>(key);
  return i < kKeyCount ? key_names()[i] : "?";
}

// Linear search whose index is the enum value: "space" matches entry 36. On failure `out` is left
// untouched.
bool key_from_name(const std::string& name, Key& out) {
  for (size_t i = 0; i < kKeyCount; ++i)
    if (same_ignoring_case(name, key_names()[i])) {
      out = static_cast<Key>(i);
      return true;
    }
  return false;
}

const char* mouse_button_name(MouseButton button) {
  size_t i = static_cast<size_t>(button);
  return i < 3 ? kButtonNames[i] : "?";
}

bool mouse_button_from_name(const std::string& name, MouseButton& out) {
  for (size_t i = 0; i < 3; ++i)
    if (same_ignoring_case(name, kButtonNames[i])) {
      out = static_cast<MouseButton>(i);
      return true;
    }
  return false;
}

}  // namespace gc

// ---- the controller ------------------------------------------------------------------------

namespace gc {
namespace {

constexpr const char* kPadButtonNames[] = {"A",  "B",  "X",      "Y",        "Back",     "Start",     "LS", "RS",
                                           "LB", "RB", "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "LT", "RT"};
static_assert(std::size(kPadButtonNames) == static_cast<size_t>(PadButton::count));
constexpr const char* kPadAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};
static_assert(std::size(kPadAxisNames) == static_cast<size_t>(PadAxis::count));

}  // namespace

const char* pad_button_name(PadButton button) {
  size_t i = static_cast<size_t>(button);
  return i < std::size(kPadButtonNames) ? kPadButtonNames[i] : "?";
}

bool pad_button_from_name(const std::string& name, PadButton& out) {
  for (size_t i = 0; i < std::size(kPadButtonNames); ++i)
    if (same_ignoring_case(name, kPadButtonNames[i])) {
      out = static_cast<PadButton>(i);
      return true;
    }
  return false;
}

const char* pad_axis_name(PadAxis axis) {
  size_t i = static_cast<size_t>(axis);
  return i < std::size(kPadAxisNames) ? kPadAxisNames[i] : "?";
}

bool pad_axis_from_name(const std::string& name, PadAxis& out) {
  for (size_t i = 0; i < std::size(kPadAxisNames); ++i)
    if (same_ignoring_case(name, kPadAxisNames[i])) {
      out = static_cast<PadAxis>(i);
      return true;
    }
  return false;
}

// Works on the stick's length rather than on each axis, so the direction is kept. With a dead zone
// of 0.2, a stick at (0.6, 0) gets 0.4 / 0.8 = 0.5 and becomes (0.5, 0).
Vec2 apply_dead_zone(Vec2 stick, float dead_zone) {
  const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
  // Written as a negation so that a NaN length also ends here. It also keeps a zero length away
  // from the division below.
  if (!(length > dead_zone)) return {};
  // Corners can be longer than 1: (1, 1) has length 1.41, is capped at 1 and comes out near (0.71,
  // 0.71).
  const float stretched = std::min(1.0f, (length - dead_zone) / (1 - dead_zone));
  return stick * (stretched / length);
}

}  // namespace gc
