#pragma once
// Renderer: the base of everything drawn in the world. The render system draws renderers of
// active objects whose component is enabled, sorted by sorting layer, then sorting order,
// then creation order. Sorting layers, back to front: "Background", "Floor", "Default",
// "Objects", "Characters", "Effects", "Foreground", "Overlay"; an unknown name counts as
// "Default" (the render system reports each unknown name once).
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/render_context.hpp"

namespace gc {

class Renderer : public Component {
 public:
  std::string sorting_layer = "Default";
  int sorting_order = 0;

  // Draws in world space.
  virtual void draw(RenderContext& ctx) = 0;
  // True for renderers that the overlay pass draws instead (widgets under a canvas).
  virtual bool drawn_in_overlay() const { return false; }

  // The position of a sorting layer name, back (0) to front; -1 for a name not in the list.
  static int sorting_layer_index(const std::string& name);
  static constexpr int kDefaultLayer = 2;
  // This renderer's layer position ("Default" for an unknown name), looked up again only
  // when the name changes.
  int layer_index() const {
    const int found = cached_index();
    return found < 0 ? kDefaultLayer : found;
  }
  // Whether sorting_layer names a layer in the list.
  bool layer_known() const { return cached_index() >= 0; }
  static const std::vector<std::string>& sorting_layers();

  // Adds the common fields; called from each renderer's reflect().
  template <class T>
  static void reflect_renderer(Fields<T>& f) {
    GC_FIELD(f, sorting_layer);
    GC_FIELD(f, sorting_order);
  }

 private:
  int cached_index() const {
    if (sorting_layer != cached_layer_name_) {
      cached_layer_name_ = sorting_layer;
      cached_layer_ = sorting_layer_index(sorting_layer);
    }
    return cached_layer_;
  }
  mutable std::string cached_layer_name_ = "Default";
  mutable int cached_layer_ = kDefaultLayer;
};

}  // namespace gc
