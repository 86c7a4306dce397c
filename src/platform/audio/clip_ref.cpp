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
  if (j.is_null()) {
    v = ClipRef{};
    return;
  }
  if (!j.is_string()) throw_type_error("a clip name", j);
  // A file is checked before anything is built: a clip it names must exist (and is read now,
  // so a malformed one is found too).
  if (ctx.dry_run && !j.get<std::string>().empty()) {
    World* world = ctx.world ? ctx.world : World::current();
    if (world && !world->service<ClipLibrary>().exists(j.get<std::string>()))
      throw LoadError("no sound \"" + j.get<std::string>() + "\"");
  }
  v = clip_named(j.get<std::string>(), ctx.world);
}

}  // namespace gc
