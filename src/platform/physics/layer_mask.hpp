#pragma once
// A set of layers (bit n = layer number n), as physics queries and scene fields take it.
// In a scene a mask is written as a number (the bits), a layer name, or a list of names:
//   "whatIsEnemies": ["enemy", "Boss"]
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/core/reflection.hpp"

namespace gc {

constexpr int kLayerCount = 32;

struct LayerMask {
  uint32_t bits = 0xFFFFFFFFu;  // every layer

  static constexpr LayerMask all() { return LayerMask{0xFFFFFFFFu}; }
  static constexpr LayerMask none() { return LayerMask{0u}; }
  static constexpr LayerMask layer(int n) { return LayerMask{(n >= 0 && n < kLayerCount) ? (1u << n) : 0u}; }
  // By the names of the running world's layers; an unknown name logs a warning and adds nothing.
  static LayerMask named(std::initializer_list<std::string> names);

  constexpr bool contains(int layer_number) const {
    return layer_number >= 0 && layer_number < kLayerCount && (bits >> layer_number) & 1u;
  }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask{bits | o.bits}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldCodec<LayerMask> {
  static void read(LayerMask& v, const json& j, FieldContext& ctx);
  static json write(const LayerMask& v) { return v.bits; }
};

}  // namespace gc
