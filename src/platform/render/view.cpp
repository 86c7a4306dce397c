#include "platform/render/view.hpp"

namespace gc {
namespace {
int g_width = 384, g_height = 216;
}  // namespace

int screen_width() { return g_width; }
int screen_height() { return g_height; }
void set_screen_size(int width, int height) {
  g_width = width;
  g_height = height;
}

}  // namespace gc
