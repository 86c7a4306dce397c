/*
 * Turns layer names into masks with one bit per layer index, for code through named() and for JSON
 * data through read(). A name the world does not know is skipped with a warning in named(), but
 * makes read() throw.
 */
#include "platform/physics/layer_mask.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace gc {

LayerMask LayerMask::named(std::initializer_list<std::string> names) {
  LayerMask mask = none();
  World* w = World::current();
  for (const std::string& name : names) {
    // Without a current world each name counts as unknown.
    int index = w ? w->layer_index(name) : -1;
    if (index < 0 || index >= kLayerCount) {
      log_warning("Unknown layer \"" + name + "\" in a layer mask");
      continue;
    }
    mask.bits |= 1u << index;
  }
  return mask;
}

namespace {

// A name of the world's layers; while a file is only checked there may be no world yet.
uint32_t bit_of_layer_name(const json& name, FieldContext& ctx) {
  if (!name.is_string()) throw_type_error("a layer name", name);
  const std::string text = name.get<std::string>();
  // The name's type has been checked by now, but the name itself cannot be, so it adds no bits.
  if (!ctx.world) return 0;
  int index = ctx.world->layer_index(text);
  if (index < 0) throw LoadError("unknown layer \"" + text + "\"");
  if (index >= kLayerCount) throw LoadError("layer \"" + text + "\" is beyond the 32 physics layers");
  return 1u << index;
}

}  // namespace

void FieldCodec<LayerMask>::read(LayerMask& v, const json& j, FieldContext& ctx) {
  if (j.is_number_integer()) {
    long long bits = j.get<long long>();
    // -1 is the usual way of writing "every layer".
    if (bits < -1 || bits > 0xFFFFFFFFll) throw LoadError("layer mask " + std::to_string(bits) + " is out of range");
    // The cast turns -1 into 0xFFFFFFFF, all 32 bits set.
    v.bits = static_cast<uint32_t>(bits);
    return;
  }
  if (j.is_string()) {
    v.bits = bit_of_layer_name(j, ctx);
    return;
  }
  if (j.is_array()) {
    // Gathered aside so that v stays unchanged if a later name throws. Layers 1 and 3 give 2 | 8 =
    // 10; an empty list gives 0.
    uint32_t bits = 0;
    for (const json& name : j) bits |= bit_of_layer_name(name, ctx);
    v.bits = bits;
    return;
  }
  throw_type_error("a layer mask (number, layer name or list of names)", j);
}

}  // namespace gc
