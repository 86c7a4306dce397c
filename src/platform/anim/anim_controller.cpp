// Reading animation controller files; every complaint names the file and the place in it.
#include <algorithm>
#include <cmath>

#include "platform/anim/anim_controller.hpp"
#include "platform/core/math.hpp"

namespace gc {
namespace {

// Far past any controller of the game; each list is walked every frame, so it stays small.
constexpr size_t kMaxParameters = 64;
constexpr size_t kMaxStates = 256;
constexpr size_t kMaxTracks = 64;
// Limits "keys" and "frames" alike; 4096 frames end up as 4097 keys because of the closing one.
constexpr size_t kMaxKeys = 4096;
constexpr size_t kMaxEvents = 256;
constexpr size_t kMaxTransitions = 1024;
constexpr size_t kMaxConditions = 16;

// Fills the controller it is given while checking the document, and throws LoadError at the first
// problem. What was read up to then stays in the controller, so a caller must drop it after a
// failure. Names of states and parameters are turned into list indexes here, so neither list may
// be reordered afterwards.
class ControllerParser {
 public:
  ControllerParser(AnimController& out) : c_(out) {}

  // The order of the steps matters. Events inside states refer to parameters, and the default
  // state and the transitions refer to states; each name is looked up in a list that must already
  // be filled.
  void parse(const json& doc) {
    // Unknown keys are refused here and in allow_keys(), so a misspelt optional key is reported
    // instead of being silently ignored.
    if (!doc.is_object()) fail("", "expected an object, got " + json_kind(doc));
    for (const auto& [key, value] : doc.items())
      if (key != "parameters" && key != "states" && key != "default_state" && key != "transitions")
        fail("", "unknown key \"" + key + "\"");
    if (doc.contains("parameters")) parameters(doc["parameters"]);
    if (!doc.contains("states")) fail("", "no \"states\"");
    states(doc["states"]);
    default_state(doc);
    if (doc.contains("transitions")) transitions(doc["transitions"]);
  }

 private:
  // Builds the message from file, place and reason, for example "hero.json: states.idle.loop:
  // expected a boolean". An empty place, used for the document itself, drops the middle part. It
  // never returns, so callers carry on as if the check had passed.
  [[noreturn]] void fail(const std::string& where, const std::string& reason) const {
    throw LoadError(c_.source + ": " + (where.empty() ? "" : where + ": ") + reason);
  }

  // Also makes sure the entry is an object, so callers can ask for its keys straight afterwards.
  void allow_keys(const json& obj, const std::string& where, std::initializer_list<const char*> keys) const {
    if (!obj.is_object()) fail(where, "expected an object, got " + json_kind(obj));
    for (const auto& item : obj.items()) {
      const std::string& key = item.key();
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
        fail(where, "unknown key \"" + key + "\"");
    }
  }

  // Hands its argument back so the check can wrap the access. An empty array passes; callers that
  // need at least one entry test for that themselves.
  const json& list(const json& v, const std::string& where, size_t max, const char* expected) const {
    if (!v.is_array()) fail(where, std::string("expected ") + expected + ", got " + json_kind(v));
    if (v.size() > max)
      fail(where, std::to_string(v.size()) + " entries, more than the " + std::to_string(max) + " allowed");
    return v;
  }

  float number(const json& v, const std::string& where) const {
    if (!v.is_number()) fail(where, "expected a number, got " + json_kind(v));
    float f = v.get<float>();
    // Tested after the conversion to float: 1e300 is a valid JSON number but becomes infinite as a
    // float.
    if (!std::isfinite(f)) fail(where, "number out of range");
    return f;
  }

  // ---- parameters ------------------------------------------------------------------------

  void parameters(const json& params) {
    if (!params.is_object()) fail("parameters", "expected an object, got " + json_kind(params));
    if (params.size() > kMaxParameters) fail("parameters", "more than " + std::to_string(kMaxParameters));
    for (const auto& [name, entry] : params.items()) {
      std::string where = "parameters." + name;
      allow_keys(entry, where, {"type", "default"});
      AnimParameter p;
      p.name = name;
      // A missing type reads as null, and anything but a string becomes "", so both end in the
      // same error below as an unknown type name.
      std::string type = entry.value("type", json()).is_string() ? entry["type"].get<std::string>() : "";
      if (type == "bool")
        p.type = AnimParamType::boolean;
      else if (type == "float")
        p.type = AnimParamType::number;
      else
        fail(where, "type: expected \"bool\" or \"float\"");
      if (entry.contains("default")) {
        const json& d = entry["default"];
        if (p.type == AnimParamType::boolean) {
          if (!d.is_boolean()) fail(where + ".default", "expected a boolean, got " + json_kind(d));
          // Bools are kept as 1 or 0 in the same float that numbers use, here as well as in events
          // and conditions.
          p.default_value = d.get<bool>() ? 1.0f : 0.0f;
        } else {
          p.default_value = number(d, where + ".default");
        }
      }
      // The position in this list is the index that events and conditions store.
      c_.parameters.push_back(p);
    }
  }

  // ---- states ----------------------------------------------------------------------------

  void states(const json& states) {
    // Requiring at least one state is what makes index 0 a valid default in default_state().
    if (!states.is_object() || states.empty()) fail("states", "expected an object with at least one state");
    if (states.size() > kMaxStates) fail("states", "more than " + std::to_string(kMaxStates));
    for (const auto& [name, entry] : states.items()) c_.states.push_back(state(name, entry));
  }

  void default_state(const json& doc) {
    if (!doc.contains("default_state")) {
      // A single state is the default without being named. With several the file must choose,
      // rather than leave the start to the order of the list.
      if (c_.states.size() > 1) fail("", "\"default_state\" is needed when there is more than one state");
      c_.default_state = 0;
      return;
    }
    const json& d = doc["default_state"];
    if (!d.is_string()) fail("default_state", "expected a state name");
    c_.default_state = c_.find_state(d.get<std::string>());
    if (c_.default_state < 0) fail("default_state", "no state \"" + d.get<std::string>() + "\"");
  }

  // Reads one state. Options that are absent keep the values AnimState starts with, except the
  // duration, which is worked out from the content.
  AnimState state(const std::string& name, const json& entry) {
    std::string where = "states." + name;
    allow_keys(entry, where, {"duration", "loop", "speed", "tracks", "events"});
    AnimState s;
    s.name = name;
    if (entry.contains("loop")) {
      if (!entry["loop"].is_boolean()) fail(where + ".loop", "expected a boolean");
      s.loop = entry["loop"].get<bool>();
    }
    if (entry.contains("speed")) s.speed = number(entry["speed"], where + ".speed");
    if (entry.contains("tracks")) {
      const json& tracks = list(entry["tracks"], where + ".tracks", kMaxTracks, "an array");
      for (size_t i = 0; i < tracks.size(); ++i)
        s.tracks.push_back(track(tracks[i], where + ".tracks[" + std::to_string(i) + "]"));
    }
    if (entry.contains("events")) {
      const json& events = list(entry["events"], where + ".events", kMaxEvents, "an array");
      for (size_t i = 0; i < events.size(); ++i)
        s.events.push_back(event(events[i], where + ".events[" + std::to_string(i) + "]"));
      // Events may stand in the file in any order, unlike keys. The sort is stable, so two events
      // at the same time keep the order they were written in.
      std::stable_sort(s.events.begin(), s.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    float last = 0;
    // Taking the last key is enough, since keys are in time order, and it exists because track()
    // refuses an empty list.
    for (const auto& t : s.tracks) last = std::max(last, t.keys.back().time);
    for (const auto& e : s.events) last = std::max(last, e.time);
    // Without a "duration" the state lasts until its latest key or event: tracks ending at 0.5 and
    // an event at 0.8 give 0.8, and a state with neither gives 0. A written duration wins even
    // when it is shorter.
    s.duration = entry.contains("duration") ? number(entry["duration"], where + ".duration") : last;
    if (s.duration < 0) fail(where + ".duration", "must not be negative");
    return s;
  }

  // An event has one of two forms: "set" with a "value" changes a parameter, while "call" with an
  // optional "target" names an operation. Mixing the two is an error, so an event's meaning is
  // never in doubt.
  AnimEvent event(const json& entry, const std::string& where) const {
    allow_keys(entry, where, {"time", "call", "target", "set", "value"});
    AnimEvent e;
    if (!entry.contains("time")) fail(where, "no \"time\"");
    e.time = number(entry["time"], where + ".time");
    if (entry.contains("set")) {
      if (entry.contains("call") || entry.contains("target")) fail(where, "\"set\" takes no \"call\" or \"target\"");
      if (!entry["set"].is_string()) fail(where + ".set", "expected a parameter name");
      const std::string name = entry["set"].get<std::string>();
      // Resolved to an index at load time, so a wrong name fails here and not when the event is
      // due.
      e.parameter = c_.find_parameter(name);
      if (e.parameter < 0) fail(where + ".set", "no parameter \"" + name + "\"");
      if (!entry.contains("value")) fail(where, "no \"value\"");
      const json& v = entry["value"];
      if (c_.parameters[e.parameter].type == AnimParamType::boolean) {
        if (!v.is_boolean()) fail(where + ".value", "expected a boolean for bool \"" + name + "\"");
        e.value = v.get<bool>() ? 1.0f : 0.0f;
      } else {
        e.value = number(v, where + ".value");
      }
      return e;
    }
    // Only events without "set" get this far, so a "value" has nothing to apply to.
    if (entry.contains("value")) fail(where + ".value", "only a \"set\" takes a value");
    if (!entry.contains("call") || !entry["call"].is_string()) fail(where, "\"call\": expected an operation name");
    e.call = entry["call"].get<std::string>();
    if (entry.contains("target")) e.target = target(entry["target"], where);
    return e;
  }

  // Checks only that the path is a string; there is no object tree here to look the child up in.
  std::string target(const json& v, const std::string& where) const {
    if (!v.is_string()) fail(where + ".target", "expected a child path");
    return v.get<std::string>();
  }

  // ---- tracks ----------------------------------------------------------------------------

  AnimTrack track(const json& entry, const std::string& where) const {
    allow_keys(entry, where, {"property", "target", "keys", "frames", "fps"});
    AnimTrack t;
    if (!entry.contains("property") || !entry["property"].is_string()) fail(where, "\"property\": expected a name");
    // Read before the keys, because the property decides what form a key's value takes and whether
    // "frames" is allowed.
    t.property = property(entry["property"].get<std::string>(), where);
    if (entry.contains("target")) t.target = target(entry["target"], where);
    if (entry.contains("frames")) {
      if (t.property != AnimProperty::sprite) fail(where, "\"frames\" is only for sprite tracks");
      sprite_frames(entry, where, t);
    } else {
      if (!entry.contains("keys")) fail(where, "no \"keys\"");
      keys(entry["keys"], where + ".keys", t);
    }
    return t;
  }

  AnimProperty property(const std::string& name, const std::string& where) const {
    // Compares with the names from anim_property_name(), so the spelling is kept in one place. A
    // new property has to be added to this list, to that function and to the switch in value().
    for (AnimProperty p : {AnimProperty::position, AnimProperty::scale, AnimProperty::rotation, AnimProperty::color,
                           AnimProperty::sprite, AnimProperty::active, AnimProperty::drawn})
      if (name == anim_property_name(p)) return p;
    fail(where + ".property",
         "unknown property \"" + name + "\" (expected position, scale, rotation, color, sprite, active or drawn)");
  }

  // "frames": ["a:0", "a:1"], "fps": 8 -- one key per frame, 1/fps apart.
  void sprite_frames(const json& entry, const std::string& where, AnimTrack& t) const {
    const json& frames = list(entry["frames"], where + ".frames", kMaxKeys, "a list of sprite names");
    // The closing key below copies the last one, so there must be at least one frame.
    if (frames.empty()) fail(where + ".frames", "expected a list of sprite names");
    if (!entry.contains("fps")) fail(where, "\"frames\" needs \"fps\"");
    float fps = number(entry["fps"], where + ".fps");
    if (fps <= 0) fail(where + ".fps", "must be positive");
    for (size_t i = 0; i < frames.size(); ++i) {
      if (!frames[i].is_string()) fail(where + ".frames[" + std::to_string(i) + "]", "expected a sprite name");
      AnimKey k;
      // Worked out from the index rather than by adding up steps, so rounding errors do not pile
      // up over a long list.
      k.time = static_cast<float>(i) / fps;
      k.text = frames[i].get<std::string>();
      t.keys.push_back(k);
    }
    // The last frame is shown for a full frame time too: a closing key repeats it.
    AnimKey end = t.keys.back();
    // Two frames at 8 fps give keys at 0 and 0.125 and the closing key at 0.25, which also makes
    // the state last 0.25 when no longer track, event or written duration says otherwise.
    end.time = static_cast<float>(frames.size()) / fps;
    t.keys.push_back(end);
  }

  void keys(const json& keys, const std::string& where, AnimTrack& t) const {
    // Called only for its checks, so the returned reference is dropped.
    list(keys, where, kMaxKeys, "a list of [time, value]");
    if (keys.empty()) fail(where, "expected a list of [time, value]");
    for (size_t i = 0; i < keys.size(); ++i) {
      std::string at = where + "[" + std::to_string(i) + "]";
      if (!keys[i].is_array() || keys[i].size() != 2) fail(at, "expected [time, value]");
      AnimKey k;
      k.time = number(keys[i][0], at);
      if (k.time < 0) fail(at, "time must not be negative");
      // Equal times are accepted; only a step backwards is an error. state() relies on this order
      // when it takes the last key as the latest.
      if (!t.keys.empty() && k.time < t.keys.back().time) fail(at, "keys must be in time order");
      value(keys[i][1], at, t.property, k);
      t.keys.push_back(k);
    }
  }

  // Reads the value part of a key in the form its property needs. Sprite names go into the key's
  // text, everything else into its numbers.
  void value(const json& v, const std::string& where, AnimProperty p, AnimKey& k) const {
    switch (p) {
      case AnimProperty::position:
      case AnimProperty::scale:
      case AnimProperty::rotation: {
        if (!v.is_array() || v.size() < 2 || v.size() > 3) fail(where, "expected [x, y] or [x, y, z]");
        for (size_t i = 0; i < v.size(); ++i) k.value[i] = number(v[i], where);
        // A missing z is 1 for scale, which leaves that axis unscaled, and 0 for position and
        // rotation. So [2, 3] becomes (2, 3, 1) as a scale and (2, 3, 0) as a position.
        if (v.size() == 2) k.value[2] = p == AnimProperty::scale ? 1.0f : 0.0f;
        return;
      }
      case AnimProperty::color: {
        Color c;
        FieldContext ctx;
        try {
          FieldCodec<Color>::read(c, v, ctx);
        } catch (const LoadError& e) {
          // The colour reader knows neither the file nor the key, so its complaint is thrown again
          // with both in front.
          fail(where, e.what());
        }
        k.value = {c.r, c.g, c.b, c.a};
        return;
      }
      case AnimProperty::sprite:
        if (!v.is_string()) fail(where, "expected a sprite name");
        k.text = v.get<std::string>();
        return;
      case AnimProperty::active:
      case AnimProperty::drawn:
        if (!v.is_boolean()) fail(where, "expected true or false");
        // The first number alone carries the flag, as 1 or 0.
        k.value[0] = v.get<bool>() ? 1.0f : 0.0f;
        return;
    }
  }

  // ---- transitions -------------------------------------------------------------------------

  void transitions(const json& list) {
    // The parameter hides the method of the same name, hence the explicit this.
    this->list(list, "transitions", kMaxTransitions, "an array");
    for (size_t i = 0; i < list.size(); ++i)
      c_.transitions.push_back(transition(list[i], "transitions[" + std::to_string(i) + "]"));
  }

  // Turns a state name into its index. The result -1 stands for "*", any state, and is possible
  // only where any_allowed is set; an unknown name throws, so the two cannot be confused.
  int state_ref(const json& entry, const char* key, const std::string& where, bool any_allowed) const {
    if (!entry.contains(key) || !entry[key].is_string())
      fail(where, std::string("\"") + key + "\": expected a state name");
    std::string name = entry[key].get<std::string>();
    if (any_allowed && name == "*") return -1;
    int index = c_.find_state(name);
    if (index < 0) fail(where + "." + key, "no state \"" + name + "\"");
    return index;
  }

  AnimTransition transition(const json& entry, const std::string& where) const {
    allow_keys(entry, where, {"from", "to", "when", "exit_time"});
    AnimTransition t;
    t.from = state_ref(entry, "from", where, true);
    // The target has to be one definite state, so "*" is looked up like any other name here.
    t.to = state_ref(entry, "to", where, false);
    if (entry.contains("exit_time")) {
      t.exit_time = number(entry["exit_time"], where + ".exit_time");
      if (*t.exit_time < 0) fail(where + ".exit_time", "must not be negative");
    }
    if (entry.contains("when")) {
      const json& when = list(entry["when"], where + ".when", kMaxConditions, "a list of conditions");
      for (size_t i = 0; i < when.size(); ++i)
        t.conditions.push_back(condition(when[i], where + ".when[" + std::to_string(i) + "]"));
    }
    // An empty "when" counts as no conditions. An exit time of 0 is enough, because the test is
    // whether one was given and not its value.
    if (t.conditions.empty() && !t.exit_time)
      fail(where, "a transition needs conditions (\"when\") or an \"exit_time\"");
    return t;
  }

  // The parameter is looked up first, since its type decides which operators and what kind of
  // value are allowed.
  AnimCondition condition(const json& entry, const std::string& where) const {
    allow_keys(entry, where, {"param", "op", "value"});
    AnimCondition c;
    if (!entry.contains("param") || !entry["param"].is_string()) fail(where, "\"param\": expected a parameter name");
    std::string name = entry["param"].get<std::string>();
    c.parameter = c_.find_parameter(name);
    if (c.parameter < 0) fail(where + ".param", "no parameter \"" + name + "\"");
    const AnimParameter& p = c_.parameters[c.parameter];
    // Without "op" the comparison is equality. An "op" that is not a string becomes "?", which
    // matches no operator and so ends in the error below.
    std::string op = entry.contains("op") ? (entry["op"].is_string() ? entry["op"].get<std::string>() : "?") : "==";
    if (op == "==")
      c.op = AnimCompare::equal;
    else if (op == "!=")
      c.op = AnimCompare::not_equal;
    else if (op == ">" && p.type == AnimParamType::number)
      c.op = AnimCompare::greater;
    else if (op == "<" && p.type == AnimParamType::number)
      c.op = AnimCompare::less;
    else
      fail(where + ".op", p.type == AnimParamType::boolean ? "expected \"==\" or \"!=\" for a bool"
                                                           : "expected \"==\", \"!=\", \">\" or \"<\"");
    if (!entry.contains("value")) fail(where, "no \"value\"");
    const json& v = entry["value"];
    if (p.type == AnimParamType::boolean) {
      if (!v.is_boolean()) fail(where + ".value", "expected a boolean for bool \"" + name + "\"");
      c.value = v.get<bool>() ? 1.0f : 0.0f;
    } else {
      c.value = number(v, where + ".value");
    }
    return c;
  }

  AnimController& c_;
};

}  // namespace

// These are the spellings used in controller files, so changing one makes existing files fail to
// load.
const char* anim_property_name(AnimProperty p) {
  switch (p) {
    case AnimProperty::position:
      return "position";
    case AnimProperty::scale:
      return "scale";
    case AnimProperty::rotation:
      return "rotation";
    case AnimProperty::color:
      return "color";
    case AnimProperty::sprite:
      return "sprite";
    case AnimProperty::active:
      return "active";
    case AnimProperty::drawn:
      return "drawn";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

// Returns the first match, or -1 when there is none; callers must test for that before using the
// result as an index.
int AnimController::find_state(const std::string& state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

// Works like find_state(), on the parameter list.
int AnimController::find_parameter(const std::string& param) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == param) return static_cast<int>(i);
  return -1;
}

AnimController AnimController::parse(const json& doc, const std::string& name, const std::string& source) {
  AnimController c;
  c.name = name;
  // Set before parsing, because each error message begins with it.
  c.source = source;
  // If this throws, the half-filled controller goes with the local variable and the caller sees
  // only the error.
  ControllerParser(c).parse(doc);
  return c;
}

}  // namespace gc
