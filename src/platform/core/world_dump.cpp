// The world's state as text: the dump of every object and field, and its hash.
#include "platform/core/world.hpp"

namespace gc {

// Builds the path from the leaf up, putting each ancestor's name in front, so "b" under "a" gives
// "a/b". Siblings with the same name get the same path, since nothing else goes into it.
static std::string object_path(const GameObject* o) {
  std::string path = o->name();
  for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

json World::dump() const {
  json out;
  json scenes = json::array();
  for (const auto& s : scenes_) scenes.push_back(s.name);
  out["scenes"] = scenes;
  out["frame"] = time_.frame_count;
  out["time"] = time_.time;
  out["time_scale"] = time_.time_scale;
  json objects = json::array();
  for (const GameObject* o : order_) {
    // Destroyed objects stay in order_ until the end-of-frame clean-up, so a dump taken in
    // mid-frame has to pass over them.
    if (o->destroy_pending()) continue;
    json jo;
    jo["name"] = o->name();
    jo["path"] = object_path(o);
    jo["tag"] = o->tag();
    int layer = o->layer();
    // A layer number without a name is written as the number itself, which keeps the index inside
    // layers_. With only "Default" named, layer 0 gives "Default" and layer 3 gives 3.
    jo["layer"] = layer >= 0 && layer < static_cast<int>(layers_.size()) ? json(layers_[layer]) : json(layer);
    jo["active"] = o->active_self();
    jo["active_in_hierarchy"] = o->active_in_hierarchy();
    jo["scene"] = scene_name(o->scene());
    Vec3 p = o->transform().position();
    jo["position"] = json::array({p.x, p.y, p.z});
    json comps = json::array();
    for (const auto& c : o->components()) {
      json jc;
      jc["type"] = c->type().name;
      jc["enabled"] = c->enabled();
      jc["fields"] = write_fields(c.get(), c->type().fields);
      json shown = json::object();
      for (const FieldInfo& f : c->type().fields)
        if (f.shown_only) shown[f.name] = f.write(c.get());
      if (!shown.empty()) jc["shown"] = shown;
      comps.push_back(jc);
    }
    jo["components"] = comps;
    objects.push_back(jo);
  }
  out["objects"] = objects;
  return out;
}

// The text includes the frame count, the time and the objects in creation order, so two runs can
// only be compared at the same frame.
uint64_t World::state_hash() const {
  // FNV-1a over the dump's text: every reflected field takes part.
  std::string text = dump().dump();
  uint64_t h = 1469598103934665603ull;
  // Reading bytes as unsigned keeps characters above 127 from being sign-extended on platforms
  // where char is signed.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace gc
