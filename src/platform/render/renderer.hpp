#pragma once
// Renderer: the base of everything drawn in the world. The render system draws renderers of
// active objects whose component is enabled, sorted by sorting layer, then sorting order,
// then creation order. Sorting layers, back to front: "Background", "Floor", "Default",
// "Objects", "Characters", "Effects", "Foreground", "Overlay"; an unknown name counts as
// "Default" (and is reported once).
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

  // The position of a sorting layer name, back (0) to front.
  static int sorting_layer_index(const std::string& name);
  // This renderer's layer position, looked up again only when the name changes.
  int layer_index() const {
    if (sorting_layer != cached_layer_name_) {
      cached_layer_name_ = sorting_layer;
      cached_layer_ = sorting_layer_index(sorting_layer);
    }
    return cached_layer_;
  }
  static const std::vector<std::string>& sorting_layers();

  // Adds the common fields; called from each renderer's reflect().
  template <class T>
  static void reflect_renderer(Fields<T>& f) {
    f.template field<std::string>("sorting_layer", &T::sorting_layer);
    f.template field<int>("sorting_order", &T::sorting_order);
  }

 private:
  mutable std::string cached_layer_name_ = "Default";
  mutable int cached_layer_ = 2;
};

}  // namespace gc
