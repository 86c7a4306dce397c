#include "platform/render/renderer.hpp"

#include <set>

#include "platform/core/log.hpp"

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
  static std::set<std::string> warned;
  if (warned.insert(name).second) log_warning("Sorting layer: " + name + " not found, drawn as Default");
  return 2;
}

}  // namespace gc
