#pragma once
// ClipRef: a field that names a clip in a scene or template ("clip": "ak_sound",
// "clip": "music/crypt_walk"). An unknown name logs one warning and leaves the field empty,
// so the channel plays nothing; a malformed sound file stops the load with its reason.
#include <memory>
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/game_object.hpp"  // reflection.hpp needs it complete
#include "platform/core/reflection.hpp"

namespace gc {

struct ClipRef {
  std::string name;
  std::shared_ptr<AudioClip> clip;
  explicit operator bool() const { return clip != nullptr; }
  AudioClip* get() const { return clip.get(); }
  double length() const { return clip ? clip->length() : 0.0; }
};

// The clip of that name from the running world's library (empty for "").
ClipRef clip_named(const std::string& name, World* world = nullptr);

template <>
struct FieldCodec<ClipRef> {
  static void read(ClipRef& v, const json& j, FieldContext& ctx);
  static json write(const ClipRef& v) { return v.name.empty() ? json(nullptr) : json(v.name); }
};

}  // namespace gc
