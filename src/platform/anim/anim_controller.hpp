#pragma once
// An animation controller as read from assets/anims/NAME.json: parameters, states with their
// clips, and the transitions between states. The file format is described in
// assets/anims/README.md. Controllers are immutable once parsed; Animators share them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"  // before reflection.hpp, which needs it complete
#include "platform/core/reflection.hpp"

namespace gc {

enum class AnimParamType { boolean, number };

struct AnimParameter {
  std::string name;
  AnimParamType type = AnimParamType::number;
  float default_value = 0;  // booleans: 0 or 1
};

// What a track animates on its target object.
enum class AnimProperty {
  position,  // local position, [x, y, z]
  scale,     // local scale, [x, y, z]
  rotation,  // local Euler angles in degrees, [x, y, z]
  color,     // colour of the object's sprite renderer or image, "#rrggbbaa" or [r, g, b, a]
  sprite,    // sprite frame of the object's sprite renderer or image, "sheet:frame" (stepped)
  active,    // the target object's active flag, true / false (stepped)
  drawn,     // the target's renderers (sprite renderer, image, text) on or off, true / false (stepped)
};
const char* anim_property_name(AnimProperty p);

struct AnimKey {
  float time = 0;
  std::array<float, 4> value{};  // xyz, rgba, or value[0] for active and drawn
  std::string text;              // sprite name
};

struct AnimTrack {
  AnimProperty property = AnimProperty::position;
  std::string target;         // child path under the animator's object ("" = the object itself)
  std::vector<AnimKey> keys;  // sorted by time
};

// When the clip passes `time`: calls a named operation of the target's components, or sets a
// parameter of this controller (a one-shot state clears the cue that started it this way).
struct AnimEvent {
  float time = 0;
  std::string call;
  std::string target;
  int parameter = -1;  // set this parameter instead of calling (-1: a call)
  float value = 0;     // booleans: 0 or 1
};

struct AnimState {
  std::string name;
  float duration = 0;  // seconds; 0 = a still pose
  bool loop = false;
  float speed = 1;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // sorted by time
};

enum class AnimCompare { equal, not_equal, greater, less };

struct AnimCondition {
  int parameter = -1;
  AnimCompare op = AnimCompare::equal;
  float value = 0;
};

struct AnimTransition {
  int from = -1;  // -1: from any state (except the target itself)
  int to = -1;
  std::vector<AnimCondition> conditions;  // all must hold
  std::optional<float> exit_time;         // normalised time of the source state to wait for
};

struct AnimController {
  std::string name;    // asset name ("player")
  std::string source;  // file for messages ("anims/player.json")
  std::vector<AnimParameter> parameters;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;  // checked in file order
  int default_state = 0;

  int find_state(const std::string& state) const;      // -1 when absent
  int find_parameter(const std::string& param) const;  // -1 when absent

  // Reads a controller. Throws LoadError "SOURCE: WHERE: REASON".
  static AnimController parse(const json& doc, const std::string& name, const std::string& source);
};

}  // namespace gc
