#include "platform/audio/clip_ref.hpp"

#include "platform/audio/clip_library.hpp"
#include "platform/core/world.hpp"

namespace gc {

ClipRef clip_named(const std::string& name, World* world) {
  ClipRef ref;
  ref.name = name;
  if (name.empty()) return ref;
  if (!world) world = World::current();
  if (world) ref.clip = world->service<ClipLibrary>().get(name);
  return ref;
}

void FieldCodec<ClipRef>::read(ClipRef& v, const json& j, FieldContext& ctx) {
  if (j.is_null()) { v = ClipRef{}; return; }
  if (!j.is_string()) throw_type_error("a clip name", j);
  v = clip_named(j.get<std::string>(), ctx.world);
}

}  // namespace gc
