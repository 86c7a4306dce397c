/*
 * Holds the fixed list of sorting layers and finds a name's position by linear search; "Default"
 * must stay at index 2 to match kDefaultLayer in the header.
 */
#include "platform/render/renderer.hpp"

namespace gc {

const std::vector<std::string>& Renderer::sorting_layers() {
  static const std::vector<std::string> layers{"Background", "Floor",   "Default",    "Objects",
                                               "Characters", "Effects", "Foreground", "Overlay"};
  return layers;
}

int Renderer::sorting_layer_index(const std::string& name) {
  const auto& layers = sorting_layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace gc
