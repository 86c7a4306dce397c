/*
 * Gives rendering tests a world that draws without a window, and compares single pixels of its
 * last captured frame as plain RGB values that print readably on failure.
 */
#pragma once
// A headless world with the presentation installed, and pixel reads of the last frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/presentation.hpp"

namespace gc::testing {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}
// Splits 0xRRGGBB into channels; the shift binds tighter than the mask. 0xf4cf57 becomes 244, 207,
// 87.
inline Rgb hex(uint32_t v) { return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)}; }

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    PresentationOptions options;
    options.headless = true;
    renderer = &install_presentation(world, options);
    // pixel() reads the captured frame, so frames have to be kept.
    renderer->set_keep_frames(true);
  }
  // x and y must lie inside the captured frame, as the index is not checked.
  Rgb pixel(int x, int y) const {
    const auto& rgb = renderer->display().captured();
    size_t i = (static_cast<size_t>(y) * renderer->display().captured_width() + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  World world;
  RenderSystem* renderer = nullptr;
};

}  // namespace gc::testing
