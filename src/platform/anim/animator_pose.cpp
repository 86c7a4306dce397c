// The clip side of Animator: sampling tracks into the object's pose and firing clip events.
#include <algorithm>
#include <cmath>

#include "platform/anim/anim_bindings.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/render_bindings.hpp"
#include "platform/core/engine.hpp"

namespace gc {
namespace {

// Index of the last key at or before t (0 before the first key).
size_t key_at(const std::vector<AnimKey>& keys, float t) {
  auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
  return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin() - 1);
}

// Linear between the two keys around t; held flat before the first and after the last.
std::array<float, 4> sample(const std::vector<AnimKey>& keys, float t) {
  size_t i = key_at(keys, t);
  if (i + 1 >= keys.size() || t <= keys[i].time) return keys[i].value;
  const AnimKey& a = keys[i];
  const AnimKey& b = keys[i + 1];
  float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.0f;
  std::array<float, 4> out;
  for (size_t c = 0; c < 4; ++c) out[c] = lerp_unclamped(a.value[c], b.value[c], f);
  return out;
}

// Where in the clip a state time falls: wrapped when looping, held at the end otherwise.
float clip_time(const AnimState& s, float t) {
  if (s.duration <= 0) return 0;
  if (!s.loop) return std::min(t, s.duration);
  float wrapped = std::fmod(t, s.duration);
  return wrapped < 0 ? wrapped + s.duration : wrapped;
}

}  // namespace

GameObject* Animator::find_target(const std::string& path) {
  if (path.empty()) return &game_object();
  GameObject* target = game_object().find_child(path);
  if (!target)
    warn_once("target:" + path, "Animator on " + game_object().name() + ": no child \"" + path + "\" to animate");
  return target;
}

GameObject* Animator::track_target(size_t track) { return targets_[track].get(); }

// Events whose time lies in [from, to) of state time, every cycle of a looping clip.
void Animator::fire_events(float from, float to) {
  const AnimState& s = active_->states[state_index_];
  if (s.events.empty() || to <= from) return;
  std::vector<const AnimEvent*> due;
  if (!s.loop || s.duration <= 0) {
    for (const AnimEvent& e : s.events)
      if (e.time >= from && e.time < to) due.push_back(&e);
  } else {
    // A long hitch never fires a cycle's events more than a few times over.
    double first_cycle = std::floor(from / s.duration);
    double last_cycle = std::min<double>(std::floor(to / s.duration), first_cycle + 8);
    for (double cycle = first_cycle; cycle <= last_cycle; ++cycle)
      for (const AnimEvent& e : s.events) {
        double at = cycle * s.duration + e.time;
        if (at >= from && at < to) due.push_back(&e);
      }
  }
  uint64_t entries = entries_;
  for (const AnimEvent* e : due) {
    call_event(*e);
    if (entries_ != entries || !active_) return;  // the event changed the state
  }
}

void Animator::call_event(const AnimEvent& e) {
  if (e.parameter >= 0) {
    values_[static_cast<size_t>(e.parameter)] = e.value;
    return;
  }
  GameObject* target = find_target(e.target);
  if (!target) return;
  bool called = false;
  for (const auto& c : target->components()) {
    auto it = c->type().methods.find(e.call);
    if (it == c->type().methods.end()) continue;
    it->second(*c);
    called = true;
    break;  // the first component with the operation, as a scene's call by name does
  }
  if (!called)
    warn_once("call:" + e.call,
              "Animator on " + game_object().name() + ": no operation \"" + e.call + "\" on " + target->name());
}

void Animator::apply_pose() {
  const AnimState& s = active_->states[state_index_];
  float t = clip_time(s, state_time_);
  const AnimBindings* bindings = world().find_service<AnimBindings>();
  if (!bindings) bindings = &render_bindings();
  for (size_t i = 0; i < s.tracks.size(); ++i) {
    const AnimTrack& track = s.tracks[i];
    GameObject* target = track_target(i);
    if (!target) continue;
    Transform& tf = target->transform();
    switch (track.property) {
      case AnimProperty::position: {
        auto v = sample(track.keys, t);
        tf.set_local_position({v[0], v[1], v[2]});
        break;
      }
      case AnimProperty::scale: {
        auto v = sample(track.keys, t);
        tf.set_local_scale({v[0], v[1], v[2]});
        break;
      }
      case AnimProperty::rotation: {
        auto v = sample(track.keys, t);
        tf.set_local_euler_angles({v[0], v[1], v[2]});
        break;
      }
      case AnimProperty::color: {
        auto v = sample(track.keys, t);
        bool done = bindings && bindings->set_color && bindings->set_color(*target, Color{v[0], v[1], v[2], v[3]});
        if (!done && bindings && bindings->set_color)
          warn_once("color:" + target->name(), "Animator on " + game_object().name() + ": " + target->name() +
                                                   " has no sprite or image to colour");
        break;
      }
      case AnimProperty::sprite: {
        // Stepped tracks touch the target only when their key changes.
        int key = static_cast<int>(key_at(track.keys, t));
        if (key == applied_key_[i]) break;
        applied_key_[i] = key;
        bool done = bindings && bindings->set_sprite && bindings->set_sprite(*target, track.keys[key].text);
        if (!done && bindings && bindings->set_sprite)
          warn_once("sprite:" + target->name(),
                    "Animator on " + game_object().name() + ": " + target->name() + " has no sprite renderer or image");
        break;
      }
      case AnimProperty::active: {
        int key = static_cast<int>(key_at(track.keys, t));
        if (key == applied_key_[i]) break;
        applied_key_[i] = key;
        target->set_active(track.keys[key].value[0] != 0);
        break;
      }
      case AnimProperty::drawn: {
        int key = static_cast<int>(key_at(track.keys, t));
        if (key == applied_key_[i]) break;
        applied_key_[i] = key;
        bool done = bindings && bindings->set_drawn && bindings->set_drawn(*target, track.keys[key].value[0] != 0);
        if (!done && bindings && bindings->set_drawn)
          warn_once("drawn:" + target->name(),
                    "Animator on " + game_object().name() + ": " + target->name() + " has no renderer to switch");
        break;
      }
    }
  }
}

}  // namespace gc
